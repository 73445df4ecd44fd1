// The lists' context menu: "Set to" lists the bands and, for a guild's faction, the ranks, each
// with the value it sets ("Likes very much (30)", "Rank 5, Enchanter (50)"). The value goes into
// the row clicked, or into every chosen row when the click fell on one of them, as one step the
// user can undo.
#pragma once

#include "core/SlotDocument.h"

#include <QObject>

#include <functional>

class QMenu;

namespace kelvar {

class ListView;
class SlotSession;

class SetToMenu final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SetToMenu)

public:
    // `chosen` is the page's row choice, run after the menu changed the chosen rows or values.
    SetToMenu(ListView* list, SlotSession& session, Area area, std::function<void()> chosen, QObject* parent);

    // Opens the menu for the row at `pos` (in the list's viewport); returns it, open.
    QMenu* OpenAt(const QPoint& pos);
    // The menu last opened, or nullptr.
    QMenu* Menu() const { return m_menu; }

private:
    void Fill(QMenu* setTo);
    void Set(int value);

    ListView* m_list;
    SlotSession& m_session;
    Area m_area;
    std::function<void()> m_chosen;
    QMenu* m_menu = nullptr;
};

} // namespace kelvar
