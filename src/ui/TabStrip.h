// A tab strip in the manner of the forms it replaces: a row of tabs (optionally over a panel)
// whose Clicked event is raised when a tab is chosen by the user or in code, and also when the
// user clicks the tab already chosen. Captions are shown literally: '&' is a character here.
#pragma once

#include <QWidget>

class QTabBar;

namespace kelvar {

class TabStrip final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TabStrip)

public:
    TabStrip(const QStringList& captions, bool withPanel, QWidget* parent);

    int TabCount() const;
    int SelectedTab() const; // 1-based
    void SelectTab(int position);
    QString Caption(int position) const;
    void SetCaption(int position, const QString& caption);
    QTabBar* Bar() const { return m_bar; }

signals:
    void Clicked(int position);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QTabBar* m_bar;
    bool m_withPanel;
};

} // namespace kelvar
