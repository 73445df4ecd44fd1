#include "ui/WindowSettings.h"

#include "ui/ListView.h"

#include <QHeaderView>
#include <QMainWindow>
#include <QSettings>
#include <QStandardPaths>

namespace kelvar {

namespace {

    const QString kGeometry = QStringLiteral("MainWindow/geometry");

    QString WidthsKey(const ListView* list) { return list->objectName() + QStringLiteral("/columnWidths"); }

} // namespace

WindowSettings::WindowSettings(QMainWindow& window, QList<ListView*> lists) : m_window(window), m_lists(std::move(lists))
{
}

QString WindowSettings::FilePath()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/kelvar/kelvar.conf");
}

void WindowSettings::Restore()
{
    const QString file = FilePath();
    if (file.isEmpty())
        return;
    const QSettings settings(file, QSettings::IniFormat);
    const QByteArray geometry = settings.value(kGeometry).toByteArray();
    if (!geometry.isEmpty())
        m_window.restoreGeometry(geometry);
    for (ListView* list : m_lists) {
        const QVariantList widths = settings.value(WidthsKey(list)).toList();
        // Kept by a run whose list had other columns: the designed widths stay.
        if (widths.size() != list->header()->count())
            continue;
        for (int c = 0; c < widths.size(); ++c) {
            bool ok = false;
            const int width = widths.at(c).toInt(&ok);
            if (ok && width > 0)
                list->setColumnWidth(c, width);
        }
    }
}

void WindowSettings::Store() const
{
    const QString file = FilePath();
    if (file.isEmpty())
        return;
    QSettings settings(file, QSettings::IniFormat);
    settings.setValue(kGeometry, m_window.saveGeometry());
    for (const ListView* list : m_lists) {
        // Widths the list chose itself (fitted to this run's font and language, shared out in a
        // wider window) are chosen afresh next time; only the user's are kept.
        const QList<int> chosen = list->ChosenWidths();
        if (chosen.isEmpty()) {
            settings.remove(WidthsKey(list));
            continue;
        }
        QVariantList widths;
        for (const int width : chosen)
            widths << width;
        settings.setValue(WidthsKey(list), widths);
    }
}

} // namespace kelvar
