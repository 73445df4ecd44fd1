// A tab strip in the manner of the forms it replaces: a row of tabs (optionally over a panel)
// whose Clicked event is raised when a tab is chosen by the user or in code, and also when the
// user clicks the tab already chosen. Captions are shown literally: '&' is a character here.
// Tabs are addressed by position from 0, left to right; -1 is no tab.
#pragma once

#include <QWidget>

class QTabBar;

namespace kelvar {

class TabStrip final : public QWidget
{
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

private:
    QTabBar* m_bar;
    bool m_withPanel;
    QStringList m_keys;
};

} // namespace kelvar
