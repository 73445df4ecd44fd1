// A tab strip in the manner of the forms it replaces: a row of tabs (optionally over a panel)
// whose Clicked event is raised when a tab is chosen by the user or in code, and also when the
// user clicks the tab already chosen. Captions are shown literally: '&' is a character here.
// Tabs are addressed by position from 0, left to right; -1 is no tab.
#pragma once

#include <QWidget>

class QTabBar;

namespace kelvar {

// A load disables the tabs and enables them again before anything is painted: they then look as
// they did, and having the style draw them and the panel again (with every control over the
// panel) would be most of the load's frame. QWidget repaints a widget at each change of its
// enabled state; this repaints it only if, once the events of the moment are handled, the state
// still differs from the one it was last painted in.
class EnabledLook {
public:
    void Painted(const QWidget& widget) { m_painted = widget.isEnabled(); }
    // In place of QWidget's handling of the change: tells accessibility, repaints later if need be.
    void Changed(QWidget* widget);

private:
    bool m_painted = true;
    bool m_queued = false;
};

class TabStrip final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TabStrip)

public:
    // keys, when given, name the tabs one for one; code may find a tab by its key.
    TabStrip(const QStringList& captions, bool withPanel, QWidget* parent, const QStringList& keys = {});

    int TabCount() const;
    int SelectedTab() const; // -1 while there is no tab
    // A position out of range chooses nothing and raises nothing.
    void SelectTab(int position);
    QString Caption(int position) const;
    void SetCaption(int position, const QString& caption);
    // Replaces every tab by one per caption, the first chosen, without raising Clicked.
    void SetTabs(const QStringList& captions);
    QString Key(int position) const;
    QTabBar* Bar() const { return m_bar; }

signals:
    void Clicked(int position);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QTabBar* m_bar;
    bool m_withPanel;
    QStringList m_keys;
    EnabledLook m_enabledLook;
};

} // namespace kelvar
