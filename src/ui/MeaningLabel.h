// lblMeaning: what the value in a page's edit box does in the game, beside the box. It follows
// the box as it is typed into and the chosen row, and shows nothing while the box holds no value
// (no row chosen, rows of different values, a text that is no number). A line too long for its
// room is cut short; its tooltip and accessible name hold it whole.
#pragma once

#include "core/SlotDocument.h"

#include <QLabel>

#include <functional>

class QLineEdit;

namespace kelvar {

class ListView;
class SlotSession;

class MeaningLabel final : public QLabel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MeaningLabel)

public:
    // `rightEdge` gives, in the parent's pixels, where the line's room ends.
    MeaningLabel(QLineEdit* box, ListView* list, SlotSession& session, Area area, std::function<int()> rightEdge,
        QWidget* parent);

    // The whole line, as shown when there is room for it.
    QString Line() const { return m_line; }
    // Whether the line warns that the game will not read the value as written.
    bool Warns() const { return m_warns; }

    // The box's text and the chosen row as they are now.
    void Refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Place();
    void ShowLine();

    QLineEdit* m_box;
    ListView* m_list;
    SlotSession& m_session;
    Area m_area;
    std::function<int()> m_rightEdge;
    QString m_line;
    bool m_warns = false;
};

} // namespace kelvar
