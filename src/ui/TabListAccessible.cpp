/*
 * Answers accessibility queries for a QTabBar that has an accessible name with a page tab list in
 * place of Qt's own interface. TabListFactory picks the bars, TabListAccessible stands for the
 * bar, and its child() makes a TabAccessible when a tab is first asked for and keeps its id for
 * later queries. A tab object stores only the bar and a position and reads the rest live, so after
 * tabs are removed or replaced it describes whichever tab now has that position.
 */
#include "ui/TabListAccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QTabBar>
#include <QWindow>

namespace kelvar {

namespace {

// The order matters: literal ampersands are parked as the private-use character U+E000 while the
// single ones are removed, so "R&&D &Log" ends as "R&D Log".
QString WithoutAccessKeys(QString text)
{
    // "&&" is a literal ampersand; a single one marks the access key.
    text.replace(QLatin1String("&&"), QString(QChar(0xE000)));
    text.remove(QLatin1Char('&'));
    return text.replace(QChar(0xE000), QLatin1Char('&'));
}

class TabAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    TabAccessible(QTabBar* bar, int index) : m_bar(bar), m_index(index) {}

    // The QPointer turns null when the bar is destroyed, and the index falls out of range when
    // tabs are removed; a client may still hold the interface in both cases.
    bool isValid() const override { return m_bar && m_index < m_bar->count(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_bar ? m_bar->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_bar.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        if (t == QAccessible::Name)
            return WithoutAccessKeys(m_bar->tabText(m_index));
        if (t == QAccessible::Description)
            return m_bar->tabToolTip(m_index);
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        const bool chosen = m_bar->currentIndex() == m_index;
        s.selectable = true;
        s.focusable = true;
        s.selected = chosen;
        // Keyboard focus belongs to the bar, so it is reported on the chosen tab.
        s.focused = chosen && m_bar->hasFocus();
        s.disabled = !m_bar->isEnabled() || !m_bar->isTabEnabled(m_index);
        s.invisible = !m_bar->isVisible() || !m_bar->isTabVisible(m_index);
        return s;
    }
    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect r = m_bar->tabRect(m_index);
        return QRect(m_bar->mapToGlobal(r.topLeft()), r.size());
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast moves the pointer to the second base class; a plain "this" turned into void*
        // would be read as the wrong interface.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    QStringList actionNames() const override { return { pressAction() }; }
    void doAction(const QString& name) override
    {
        if (isValid() && name == pressAction())
            m_bar->setCurrentIndex(m_index);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    int Index() const { return m_index; }

private:
    QPointer<QTabBar> m_bar;
    int m_index;
};

class TabListAccessible final : public QAccessibleWidget {
public:
    explicit TabListAccessible(QTabBar* bar) : QAccessibleWidget(bar, QAccessible::PageTabList) {}
    ~TabListAccessible() override
    {
        // The tabs have no QObject whose destruction would make Qt drop their interfaces, so this
        // list, which registered them, deletes them by id.
        for (const QAccessible::Id id : std::as_const(m_tabs))
            QAccessible::deleteAccessibleInterface(id);
    }

    QTabBar* Bar() const { return static_cast<QTabBar*>(widget()); }

    int childCount() const override { return Bar()->count(); }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= Bar()->count())
            return nullptr;
        // An index not yet in the hash yields 0, which is no valid id, and so falls through to
        // making the tab.
        if (const auto id = m_tabs.value(index))
            return QAccessible::accessibleInterface(id);
        auto* tab = new TabAccessible(Bar(), index);
        m_tabs.insert(index, QAccessible::registerAccessibleInterface(tab));
        return tab;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // Role and parent are checked before the cast, since the caller may pass any interface.
        if (child && child->role() == QAccessible::PageTab && child->parent() == this)
            return static_cast<const TabAccessible*>(child)->Index();
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QPoint inBar = Bar()->mapFromGlobal(QPoint(x, y));
        const int index = Bar()->tabAt(inBar);
        return index >= 0 ? child(index) : nullptr;
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return Bar()->accessibleName();
        return QAccessibleWidget::text(t);
    }

private:
    // Ids by tab position, mutable because the const child() fills it. Entries outlive removed
    // tabs, but child() checks the range first and serves them again once the position exists.
    mutable QHash<int, QAccessible::Id> m_tabs;
};

QAccessibleInterface* TabListFactory(const QString& className, QObject* object)
{
    // Qt tries an object's class names from the most derived up to its bases, so subclasses of
    // QTabBar arrive here too. A null result leaves the object to the other factories.
    if (className != QLatin1String("QTabBar"))
        return nullptr;
    auto* bar = qobject_cast<QTabBar*>(object);
    if (!bar || bar->accessibleName().isEmpty())
        return nullptr;
    return new TabListAccessible(bar);
}

} // namespace

void InstallTabListAccessibility()
{
    // A static's initializer runs once, so repeated calls do not install the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(&TabListFactory);
        return true;
    }();
    (void)installed;
}

} // namespace kelvar
