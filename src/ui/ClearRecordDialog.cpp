/*
 * Shows what a pardon would change before it happens. The constructor asks the session which
 * regions and whether the pending crime are concerned, and draws each as a line with its value now
 * and after. It only reads the document; accept() hands the row list to the session and then
 * closes the dialog. Preview and pardon both work from m_rows, so they start from the same choice
 * of regions.
 */
#include "ui/ClearRecordDialog.h"

#include "models/SlotSession.h"
#include "models/SlotTableModel.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kelvar {

ClearRecordDialog::ClearRecordDialog(SlotSession& session, std::vector<int> rows, QWidget* parent)
    : QDialog(parent), m_session(session), m_rows(std::move(rows)), m_lines(new QTreeWidget(this)), m_ok(nullptr)
{
    // From here on only m_rows may be read: `rows` was moved from in the initialiser list.
    setObjectName("frmClearRecord");
    setWindowTitle(tr("Clear Criminal Record"));
    auto* note = new QLabel(m_rows.empty() ? tr("These regions forget the player's crimes:")
                                           : tr("These of the chosen regions forget the player's crimes:"),
        this);
    note->setObjectName("lblClearRecord");
    note->setTextFormat(Qt::PlainText);
    m_lines->setObjectName("lvwClearRecord");
    m_lines->setAccessibleName(tr("What the pardon changes"));
    m_lines->setRootIsDecorated(false);
    m_lines->setUniformRowHeights(true);
    m_lines->setSelectionMode(QAbstractItemView::NoSelection);
    m_lines->setHeaderLabels({ tr("Name"), tr("Reputation"), tr("Punishment") });
    m_lines->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_lines->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    m_lines->header()->setStretchLastSection(true);

    const SlotDocument& doc = m_session.Document();
    const QString arrow = QStringLiteral("%1 \u2192 %2");
    const auto punishment = [](int flags) {
        // No flags give an empty text, but the arrow needs a word on both sides, so that case
        // becomes "none".
        const QString words = SlotTableModel::PunishmentWords(flags);
        return words.isEmpty() ? tr("none") : words;
    };
    QList<QTreeWidgetItem*> items;
    for (const int row : m_session.RowsToPardon(m_rows)) {
        const std::int16_t value = doc.Value(Area::Regions, row);
        const int flags = doc.Punishment(row);
        // Each column decides for itself, because a region can be listed for one reason alone: a
        // reputation of -30 reads "-30 → 0", one of 12 stays "12", and without flags the
        // punishment cell is blank.
        auto* item = new QTreeWidgetItem({ QString::fromStdString(doc.RegionText(row, 0)),
            value < 0 ? arrow.arg(value).arg(0) : QString::number(value),
            flags != 0 ? arrow.arg(punishment(flags), punishment(0)) : QString() });
        item->setTextAlignment(1, Qt::AlignCenter);
        items << item;
    }
    // Asked without the rows: the crime gets its line whichever regions were chosen.
    if (m_session.PardonClearsCrime())
        items << new QTreeWidgetItem({ tr("Pending crime"),
            arrow.arg(SlotTableModel::CrimeWords(doc.Crime()), SlotTableModel::CrimeWords(0)), QString() });
    if (items.isEmpty())
        items << new QTreeWidgetItem({ tr("The record is clean: nothing to clear."), QString(), QString() });
    m_lines->addTopLevelItems(items);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    m_ok->setObjectName("cmdOK");
    // The session is asked again because `items` cannot tell: with nothing to clear it still holds
    // the placeholder line.
    m_ok->setEnabled(!m_session.RowsToPardon(m_rows).empty() || m_session.PardonClearsCrime());
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("cmdCancel");
    // accept() is virtual, so this connection runs the override below and with it the pardon.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(note);
    layout->addWidget(m_lines);
    layout->addWidget(buttons);
    resize(640, 420);
}

void ClearRecordDialog::accept()
{
    // Before the base call, so that the pardon has been made by the time exec() returns.
    m_session.ClearCriminalRecord(m_rows);
    QDialog::accept();
}

} // namespace kelvar
