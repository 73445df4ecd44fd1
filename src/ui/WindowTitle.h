// The main window's caption: "Kelvar" until a slot is loaded, then the slot's name before it,
// with the platform's mark of unsaved changes while any value differs from the file, and the
// game folder after the name, as editors show the folder of the document: two folders whose
// slots have the same names are told apart.
#pragma once

#include <QObject>

class QWidget;

namespace kelvar {

class SlotSession;

class WindowTitle final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WindowTitle)

public:
    WindowTitle(QWidget* window, const SlotSession& session);

    // The caption for a slot's name, "[*]" where the mark goes. A name that holds "[*]" itself
    // shows it literally.
    static QString Caption(const QString& slotName, const QString& gameFolder = {});

    void Update();

private:
    QWidget* m_window;
    const SlotSession& m_session;
};

} // namespace kelvar
