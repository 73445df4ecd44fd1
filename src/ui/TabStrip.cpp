// The tab strip over QTabBar: Click on every choice of a tab, literal captions, an optional panel,
// long captions shortened before the strip scrolls.
#include "ui/TabStrip.h"

#include <QAccessible>
#include <QPaintEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>
#include <QTimer>

namespace kelvar {

void EnabledLook::Changed(QWidget* widget)
{
#if QT_CONFIG(accessibility)
    QAccessible::State state;
    state.disabled = true;
    QAccessibleStateChangeEvent accessible(widget, state);
    QAccessible::updateAccessibility(&accessible);
#endif
    if (m_queued)
        return;
    m_queued = true;
    QTimer::singleShot(0, widget, [this, widget] {
        m_queued = false;
        if (widget->isEnabled() != m_painted)
            widget->update();
    });
}

namespace {

QString Escaped(QString caption) { return caption.replace(QLatin1Char('&'), QLatin1String("&&")); }

// Tabs too many for their full captions are shortened first, each to no less than a few
// letters, and the strip scrolls only when even that does not fit. A shortened tab shows
// its whole caption as its tool tip.
class ShorteningBar final : public QTabBar {
public:
    explicit ShorteningBar(QWidget* parent) : QTabBar(parent)
    {
        setElideMode(Qt::ElideRight);
        setUsesScrollButtons(true);
    }

    void UpdateTips()
    {
        for (int i = 0; i < count(); ++i) {
            const bool shortened = tabRect(i).width() < tabSizeHint(i).width();
            const QString tip = shortened ? tabData(i).toString() : QString();
            if (tabToolTip(i) != tip)
                setTabToolTip(i, tip);
        }
    }

protected:
    void tabLayoutChange() override
    {
        QTabBar::tabLayoutChange();
        UpdateTips();
    }
    void changeEvent(QEvent* event) override
    {
        if (event->type() == QEvent::EnabledChange)
            m_enabledLook.Changed(this);
        else
            QTabBar::changeEvent(event);
    }
    void paintEvent(QPaintEvent* event) override
    {
        m_enabledLook.Painted(*this);
        QTabBar::paintEvent(event);
    }

private:
    EnabledLook m_enabledLook;
};

void UpdateTips(QTabBar* bar) { static_cast<ShorteningBar*>(bar)->UpdateTips(); }

} // namespace

TabStrip::TabStrip(const QStringList& captions, bool withPanel, QWidget* parent, const QStringList& keys)
    : QWidget(parent), m_bar(new ShorteningBar(this)), m_withPanel(withPanel), m_keys(keys)
{
    m_bar->setDrawBase(false);
    m_bar->setExpanding(false);
    m_bar->setFocusPolicy(Qt::TabFocus);
    for (const QString& caption : captions) {
        const int index = m_bar->addTab(Escaped(caption));
        m_bar->setTabData(index, caption); // the literal caption
    }
    UpdateTips(m_bar);
    connect(m_bar, &QTabBar::currentChanged, this, [this](int index) {
        if (index >= 0)
            emit Clicked(index);
    });
    // A click on the tab already chosen changes nothing for QTabBar, but still counts as a click.
    connect(m_bar, &QTabBar::tabBarClicked, this, [this](int index) {
        if (index >= 0 && index == m_bar->currentIndex())
            emit Clicked(index);
    });
}

int TabStrip::TabCount() const { return m_bar->count(); }
int TabStrip::SelectedTab() const { return m_bar->currentIndex(); }

void TabStrip::SelectTab(int position)
{
    if (position < 0 || position >= m_bar->count())
        return;
    if (m_bar->currentIndex() == position)
        emit Clicked(position);
    else
        m_bar->setCurrentIndex(position);
}

QString TabStrip::Caption(int position) const { return m_bar->tabData(position).toString(); }

QString TabStrip::Key(int position) const { return m_keys.value(position); }

void TabStrip::SetCaption(int position, const QString& caption)
{
    if (position < 0 || position >= m_bar->count())
        return;
    m_bar->setTabData(position, caption);
    m_bar->setTabText(position, Escaped(caption));
    UpdateTips(m_bar);
}

void TabStrip::SetTabs(const QStringList& captions)
{
    const QSignalBlocker quiet(m_bar);
    while (m_bar->count() > 0)
        m_bar->removeTab(m_bar->count() - 1);
    for (const QString& caption : captions) {
        const int index = m_bar->addTab(Escaped(caption));
        m_bar->setTabData(index, caption);
    }
    m_bar->setCurrentIndex(captions.isEmpty() ? -1 : 0);
    UpdateTips(m_bar);
}

void TabStrip::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_bar->setGeometry(0, 0, width(), m_withPanel ? m_bar->sizeHint().height() : height());
}

void TabStrip::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange && m_withPanel)
        m_enabledLook.Changed(this);
    else
        QWidget::changeEvent(event);
}

void TabStrip::paintEvent(QPaintEvent* event)
{
    if (!m_withPanel)
        return;
    m_enabledLook.Painted(*this);
    QPainter painter(this);
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    const int top = m_bar->sizeHint().height() - 1;
    frame.rect = QRect(0, top, width(), height() - top);
    frame.tabBarSize = m_bar->sizeHint();
    frame.shape = QTabBar::RoundedNorth;
    // Qt's raster engine hands a blend of more than 96 rows to worker threads, and the style's
    // translucent lines down the panel's sides make one such blend per line: on the first frame
    // that meant starting a pool of threads and taking most of the frame's time. Painted in
    // bands of 64 rows, the same panel stays on this thread, pixel for pixel.
    constexpr int kBandRows = 64;
    for (int y = 0; y < height(); y += kBandRows) {
        const QRect band(0, y, width(), kBandRows);
        if (!event->rect().intersects(band))
            continue;
        painter.setClipRect(band);
        style()->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &painter, this);
    }
}

} // namespace kelvar
