// The interface in the user's language: French where the locale asks for it, English (the
// texts as written in the sources) otherwise. Names read from the game's files are never
// translated.
#pragma once

#include <QLocale>
#include <QTranslator>

#include <memory>

namespace kelvar {

class Translations final {
public:
    // Installs Kelvar's translation for `locale` and Qt's own for its dialogs, where there are;
    // they stay installed for the life of this object.
    explicit Translations(const QLocale& locale = QLocale::system());
    ~Translations();
    Translations(const Translations&) = delete;
    Translations& operator=(const Translations&) = delete;

    // Whether Kelvar speaks the locale's language (false: English).
    bool Translated() const { return m_kelvar != nullptr; }

private:
    std::unique_ptr<QTranslator> m_kelvar;
    std::unique_ptr<QTranslator> m_qt;
};

} // namespace kelvar
