// The main window's caption: "Kelvar" until a slot is loaded, then the slot's name before it,
// with the platform's mark of unsaved changes while any value differs from the file.
#pragma once

#include <QObject>

#include <memory>

class QWidget;

namespace kelvar {

class SlotDocument;

class WindowTitle final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WindowTitle)

public:
    WindowTitle(QWidget* window, SlotDocument& document);
    ~WindowTitle() override;

    // The caption for a slot's name, "[*]" where the mark goes. A name that holds "[*]" itself
    // shows it literally.
    static QString Caption(const QString& slotName);

    void Update();

private:
    QWidget* m_window;
    SlotDocument& m_document;
    std::weak_ptr<const bool> m_documentAlive;
    int m_token = 0;
};

} // namespace kelvar
