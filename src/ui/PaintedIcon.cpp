/*
 * Wraps a drawing function as a QIcon whose pictures are made on demand. A request from Qt is
 * reduced to a square side, looked up in a cache, and on a miss drawn afresh; the other modes are
 * derived by the style from the normal picture. Painting goes through the same path, so both kinds
 * of request share the cache.
 */
#include "ui/PaintedIcon.h"

#include <QApplication>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <utility>

namespace kelvar {

namespace {

class PaintedIconEngine final : public QIconEngine {
public:
    PaintedIconEngine(IconPainter paint, QList<int> sizes) : m_paint(std::move(paint)), m_sizes(std::move(sizes)) {}

    QIconEngine* clone() const override { return new PaintedIconEngine(*this); }
    QString key() const override { return QStringLiteral("KelvarPainted"); }
    bool isNull() override { return false; }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        // The largest square that fits: 24 x 16 gives 16, and a negative side gives 0, for which
        // pixmap returns a null pixmap.
        const int side = std::max(0, std::min(size.width(), size.height()));
        return { side, side };
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (const int side : m_sizes)
            sizes << QSize(side, side);
        return sizes;
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        const int side = actualSize(size, mode, state).width();
        if (side == 0)
            return {};
        // The mode fills the low 8 bits and the side the rest: side 16 in Disabled mode (1) gives
        // 4097. The state is left out, so On and Off share one picture.
        const quint64 key = (quint64(side) << 8) | quint64(mode);
        if (const auto found = m_cache.constFind(key); found != m_cache.constEnd())
            return *found;
        QPixmap drawn = mode == QIcon::Normal ? Draw(side) : pixmap(size, QIcon::Normal, state);
        if (mode != QIcon::Normal) {
            // The disabled, active and selected looks come from the style, as for any icon.
            QStyleOption option;
            option.palette = QGuiApplication::palette();
            drawn = QApplication::style()->generatedIconPixmap(mode, drawn, &option);
        }
        m_cache.insert(key, drawn);
        return drawn;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        // The picture is asked for in device pixels: a 16 x 16 rect at ratio 2 draws side 32. The
        // ratio is set on a local copy, so the cached pixmap keeps its own.
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        QPixmap picture = pixmap(rect.size() * ratio, mode, state);
        picture.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect, picture);
    }

private:
    QPixmap Draw(int side) const
    {
        QPixmap picture(side, side);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        m_paint(painter, side);
        return picture;
    }

    IconPainter m_paint;
    QList<int> m_sizes;
    QHash<quint64, QPixmap> m_cache;
};

} // namespace

QIcon PaintedIcon(IconPainter paint, const QList<int>& sizes)
{
    return QIcon(new PaintedIconEngine(std::move(paint), sizes));
}

} // namespace kelvar
