#include "app/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace kelvar {

namespace {

// The first language of the locale's list that Kelvar has a translation for, installed; nothing
// when English (the sources' own) comes first or none has one.
std::unique_ptr<QTranslator> Load(const QLocale& locale, const QString& name, const QString& folder)
{
    for (const QString& language : locale.uiLanguages()) {
        const QLocale wanted(language);
        if (wanted.language() == QLocale::English)
            return nullptr;
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(wanted, name, QStringLiteral("_"), folder)
            && QCoreApplication::installTranslator(translator.get()))
            return translator;
    }
    return nullptr;
}

} // namespace

Translations::Translations(const QLocale& locale)
    : m_kelvar(Load(locale, QStringLiteral("kelvar"), QStringLiteral(":/translations")))
{
    // The folder picker's and the backup dialog's own buttons; Debian ships them in
    // qt6-translations-l10n. Only beside Kelvar's own, so that the window never mixes languages.
    if (m_kelvar)
        m_qt = Load(locale, QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

Translations::~Translations()
{
    for (const auto& translator : { m_qt.get(), m_kelvar.get() })
        if (translator)
            QCoreApplication::removeTranslator(translator);
}

} // namespace kelvar
