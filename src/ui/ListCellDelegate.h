// Draws the lists' cells as the style does, with each text laid out once: the texts of a slot
// repeat from frame to frame and from slot to slot (names, standing words, most numbers), so
// a repaint after a load or a sort only places glyphs it already shaped. A text cut short to
// fit its cell shows whole in the cell's tool tip.
#pragma once

#include <QFont>
#include <QHash>
#include <QStaticText>
#include <QStyledItemDelegate>

namespace kelvar {

class ListCellDelegate final : public QStyledItemDelegate {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ListCellDelegate)

public:
    explicit ListCellDelegate(QObject* parent = nullptr) : QStyledItemDelegate(parent) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The style's size of a cell, kept by text: the view asks again at every layout (a sort
    // lays the list out anew), and the answer only changes with the text, the icon or the font.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
        const QModelIndex& index) override;

    // Where the style puts a cell's text, less the margins it keeps inside: the room the text
    // has before it is cut short.
    static QRect TextRect(const QStyleOptionViewItem& cell);

private:
    void PaintPlainText(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
    void DrawLaid(
        QPainter* painter, const QStyleOptionViewItem& cell, const QString& text, const QRect& textRect) const;
    // The text as it fits `width`, elided as the option says.
    const QStaticText& Laid(const QString& text, int width, const QStyleOptionViewItem& option) const;

    struct Key {
        QString text;
        int width;
        bool bold;
        friend bool operator==(const Key&, const Key&) = default;
        friend size_t qHash(const Key& key, size_t seed = 0) { return qHashMulti(seed, key.text, key.width, key.bold); }
    };
    mutable QHash<Key, QStaticText> m_laid;
    mutable QFont m_font;

    struct SizeKey {
        QString text;
        QSize decoration; // empty without an icon
        friend bool operator==(const SizeKey&, const SizeKey&) = default;
        friend size_t qHash(const SizeKey& key, size_t seed = 0)
        {
            return qHashMulti(seed, key.text, key.decoration.width(), key.decoration.height());
        }
    };
    mutable QHash<SizeKey, QSize> m_sizes;
    mutable QFont m_sizeFont;
};

} // namespace kelvar
