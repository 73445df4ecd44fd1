// The tool bar's find field: it narrows both lists to the rows whose name contains its text,
// letter case and accents ignored, or to the rows its terms on other columns choose
// (type:temple, rep>=30; models/SlotSortProxy.h). The row chosen on a page stays chosen while the filter shows
// it; when the filter hides it, the first row shown is chosen instead, or none when nothing
// matches. Escape empties the field and gives the focus back to the list on screen.
#pragma once

#include <QLineEdit>

#include <functional>

namespace kelvar {

class ListView;

class FindField final : public QLineEdit {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FindField)

public:
    struct Target {
        ListView* List = nullptr;
        std::function<void()> ChooseSelectedRow; // the page's row choice
        std::function<void()> ShowNoRow;         // the page with nothing to choose
        bool Emptied = false;                    // the filter left it no row, so it has none chosen
    };

    explicit FindField(QWidget* parent = nullptr);

    void SetTargets(QList<Target> targets) { m_targets = std::move(targets); }
    // Where Escape sends the focus: the list of the page in front.
    void SetListInFront(std::function<ListView*()> list) { m_listInFront = std::move(list); }

    // Ctrl+F: the field takes the focus, its text selected to be typed over.
    void Focus();
    // Every row shown again.
    void ClearFilter() { clear(); }
    // Narrows each list another way (the rows that differ from a compared side), choosing rows
    // again as the text's narrowing does.
    void Narrow(const std::function<void(ListView*)>& narrow);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Apply(const QString& text);

    QList<Target> m_targets;
    std::function<ListView*()> m_listInFront;
};

} // namespace kelvar
