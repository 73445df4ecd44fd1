#include "app/FontWarmUp.h"

#include <dlfcn.h>

#include <system_error>

namespace kelvar {

namespace {

// FcInit from the fontconfig that Qt's own libraries have loaded: the program does not link
// it, and a Qt without fontconfig has none to find.
using FcInitFunction = int (*)();

FcInitFunction LoadedFcInit() { return reinterpret_cast<FcInitFunction>(dlsym(RTLD_DEFAULT, "FcInit")); }

} // namespace

FontWarmUp::FontWarmUp()
{
    const FcInitFunction init = LoadedFcInit();
    if (!init)
        return;
    try {
        m_reader = std::thread([init] { init(); });
    } catch (const std::system_error&) {
        // No thread to spare: Qt reads the configuration itself when it first needs it.
    }
}

FontWarmUp::~FontWarmUp() { Wait(); }

void FontWarmUp::Wait()
{
    if (m_reader.joinable())
        m_reader.join();
}

} // namespace kelvar
