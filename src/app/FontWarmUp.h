// Reads the system's font configuration on a second thread while the program starts.
//
// fontconfig reads its configuration files and font caches the first time any text is measured,
// which takes several milliseconds before the main window can lay out or paint a word. Nothing
// else the start-up does needs it, so it is read while the application object is built instead
// of after. Where Qt does not use fontconfig, nothing is done.
#pragma once

#include <thread>

namespace kelvar {

class FontWarmUp final {
public:
    FontWarmUp();
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

    // Returns once the configuration is read. Called before the first text is measured, so that
    // Qt finds the configuration ready instead of reading a second copy alongside.
    void Wait();

private:
    std::thread m_reader;
};

} // namespace kelvar
