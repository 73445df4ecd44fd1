/*
 * Shows the slot's guild memberships, lets the chosen one's rank be edited, and warns when its
 * reputation is too low for that rank. Edits go to the session, and signals from the model and the
 * selection lead back to ChooseSelectedRow, which fills the controls from the document.
 * Memberships are read late, when the page is given its first row or when a slot loads while it is
 * visible. ShowState swaps the table for a sentence when there is nothing to list.
 */
#include "ui/GuildPage.h"

#include "core/GuildRanks.h"
#include "models/GuildTableModel.h"
#include "models/ProblemText.h"
#include "models/SlotSession.h"
#include "ui/Twips.h"
#include "ui/TwipsGeometry.h"

#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QSpinBox>
#include <QTableView>

namespace kelvar {

GuildPage::GuildPage(SlotSession& session, TwipsGeometry& geometry, QWidget* parent)
    : QFrame(parent), m_session(session), m_model(new GuildTableModel(session.Document(), this)),
      m_list(new QTableView(this)), m_label(new QLabel(this)), m_rank(new QSpinBox(this)), m_warning(new QLabel(this)),
      m_raise(new QPushButton(this)), m_none(new QLabel(this))
{
    setObjectName("fraOptions_2");
    setFrameShape(QFrame::NoFrame);
    m_list->setObjectName("lvwGuilds");
    m_label->setObjectName("lblGuildRank");
    m_rank->setObjectName("txtGuildRank");
    m_warning->setObjectName("lblGuildWarning");
    m_raise->setObjectName("cmdRaiseReputation");
    m_none->setObjectName("lblNoGuilds");
    m_list->setModel(m_model);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->verticalHeader()->hide();
    m_list->horizontalHeader()->setStretchLastSection(true);
    m_list->setWordWrap(false);
    m_rank->setAlignment(Qt::AlignCenter);
    m_rank->setRange(0, kGuildRankCount - 1);
    m_label->setBuddy(m_rank);
    // Names come from the save: shown as they are, never as rich text.
    for (QLabel* label : { m_warning, m_none })
        label->setTextFormat(Qt::PlainText);
    m_warning->setWordWrap(true);
    m_none->setWordWrap(true);
    m_none->setAlignment(Qt::AlignCenter);

    // The list leaves room under it for the rank's row and a warning of up to four lines.
    geometry.Place(m_list, 120, 240, 7935, 3600);
    geometry.Place(m_none, 120, 1800, 7935, 600);
    geometry.Place(m_label, 240, 4080, 855, 255);
    geometry.Place(m_rank, 1200, 4050, 855, 285);
    geometry.Place(m_warning, 2200, 3930, 3800, 840);
    geometry.Place(m_raise, 6080, 4020, 1975, 345);

    // The rectangles at the designed size are kept so that each resize starts from them and not
    // from the last result. The width of 8175 is the list's 120 + 7935 and a right margin of 120.
    m_designedSize = QSize(TwipsToPixels(8175), TwipsToPixels(4815));
    for (QWidget* control : std::initializer_list<QWidget*> { m_list, m_none, m_label, m_rank, m_warning, m_raise })
        m_designed.push_back({ control, control->geometry() });

    // Connected after setModel, which gives the view a new selection model; a connection to the
    // earlier one would be lost.
    connect(m_list->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { ChooseSelectedRow(); });
    connect(m_rank, &QSpinBox::valueChanged, this, &GuildPage::RankTyped);
    connect(m_raise, &QPushButton::clicked, this, &GuildPage::RaiseReputation);
    connect(m_model, &QAbstractItemModel::dataChanged, this, [this] { ChooseSelectedRow(); });
    // A new slot: its memberships are read when the page shows them.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        ShowState();
        ChooseSelectedRow();
    });
    // A slot loaded or read again while the page is shown (the game saved it): its memberships
    // are read at once; a hidden page reads them when it is shown.
    connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this, [this] { m_keptRow = SelectedRow(); });
    // A model reset clears the current row, so the row noted just before it is chosen again here.
    connect(&m_session, &SlotSession::loaded, this, [this] {
        if (!isVisible())
            return;
        // Copied first, because a reset during ReadGuilds would overwrite m_keptRow.
        const int row = m_keptRow;
        m_session.ReadGuilds();
        ShowState();
        // The new save may have fewer memberships; a row past the end is not chosen.
        if (row >= 0 && row < m_model->rowCount())
            m_list->selectionModel()->setCurrentIndex(
                m_model->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        ChooseSelectedRow();
    });
    Retranslate();
    ShowState();
}

void GuildPage::ShowRow(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    m_list->selectionModel()->setCurrentIndex(
        m_model->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_list->scrollTo(m_model->index(row, 0));
    // Called outright, since the selection model signals nothing when the row was already current.
    ChooseSelectedRow();
}

int GuildPage::SelectedRow() const
{
    const QModelIndex current = m_list->selectionModel()->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void GuildPage::FocusFirstRow()
{
    // Read before the rows are counted; until then the table may be empty.
    m_session.ReadGuilds();
    ShowState();
    if (m_model->rowCount() > 0) {
        m_list->selectionModel()->setCurrentIndex(
            m_model->index(0, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        if (isVisible())
            m_list->setFocus();
    }
    ChooseSelectedRow();
}

void GuildPage::ShowState()
{
    const SlotDocument& doc = m_session.Document();
    const bool any = doc.GuildCount() > 0;
    m_list->setVisible(any);
    m_none->setVisible(!any);
    if (any)
        return;
    const Problem& why = doc.GuildProblem();
    // The text stays blank until the memberships have been read, so that the page does not deny
    // guilds it has not looked for. A missing file counts as having no guild; other problems are
    // told.
    if (!doc.Loaded() || !doc.GuildsRead())
        m_none->clear();
    else if (why && why.Kind != ProblemKind::NoFile)
        m_none->setText(tr("The guild memberships cannot be read: %1").arg(ProblemText(why)));
    else
        m_none->setText(tr("The player is a member of no guild in this slot."));
}

void GuildPage::ChooseSelectedRow()
{
    const int row = SelectedRow();
    const SlotDocument& doc = m_session.Document();
    const bool chosen = row >= 0 && row < doc.GuildCount();
    // Changing the range or the value can emit valueChanged. The flag keeps RankTyped from taking
    // that for the user's edit.
    m_filling = true;
    m_rank->setEnabled(chosen);
    m_label->setEnabled(chosen);
    if (chosen) {
        // The range follows the loaded rank, not the current one, so the file's own rank can still
        // be typed after an edit: a loaded -3 opens the range from -3 to the game's last rank.
        const GuildEntry& g = doc.Guild(row);
        // A rank the file holds outside the game's stays shown as it is.
        m_rank->setRange(std::min(0, g.Loaded), std::max(kGuildRankCount - 1, g.Loaded));
        m_rank->setValue(g.Current);
    } else {
        m_rank->setValue(0);
    }
    m_filling = false;
    // The model is asked only about a row that exists.
    const bool atRisk = chosen && m_model->AtRisk(row);
    m_warning->setVisible(atRisk);
    m_raise->setVisible(atRisk);
    if (atRisk) {
        // Taken from the current rank, so the warning appears, changes or goes as the rank is
        // edited.
        const int needs = ReputationForRank(doc.Guild(row).Current);
        m_warning->setText(
            tr("The reputation, %1, is below the %2 this rank needs: the guild demotes at the next visit.")
                .arg(*m_model->Reputation(row))
                .arg(needs));
        m_raise->setText(tr("Raise to %1").arg(needs));
    }
}

void GuildPage::RankTyped(int rank)
{
    if (m_filling)
        return;
    const int row = SelectedRow();
    if (row < 0)
        return;
    // A rank the game has not (between the file's own, out of the game's, and the game's last)
    // goes back to the membership's.
    if (!m_session.EditGuild(row, rank))
        ChooseSelectedRow();
}

void GuildPage::RevertChosen()
{
    const int row = SelectedRow();
    // Going back to the loaded rank is itself an edit through the session, made only where there
    // is a difference.
    if (row >= 0 && m_session.Document().GuildDiffers(row))
        m_session.EditGuild(row, m_session.Document().Guild(row).Loaded);
}

void GuildPage::RaiseReputation()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    // The rank is passed as it stands; the last argument is what sets this call apart from a typed
    // rank.
    m_session.EditGuild(row, m_session.Document().Guild(row).Current, true);
}

void GuildPage::Retranslate()
{
    m_label->setText(tr("Rank:"));
    m_list->setAccessibleName(tr("Guilds"));
    // The sentence, the warning and the button's text are put together at run time, so both calls
    // are needed to make them again in the new language.
    ShowState();
    ChooseSelectedRow();
}

void GuildPage::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // Below the designed size the growth is 0 and the controls keep their designed places.
    const int dx = std::max(0, width() - m_designedSize.width());
    const int dy = std::max(0, height() - m_designedSize.height());
    // For a page 100 pixels wider and 60 taller, the list grows by both, the empty-list sentence
    // gets 100 wider and moves down 30, the button moves 100 right and 60 down, and the others
    // move only down 60.
    for (const Designed& d : m_designed) {
        QRect r = d.Rect;
        if (d.Control == m_list)
            r.setSize(r.size() + QSize(dx, dy));
        else if (d.Control == m_none)
            r = QRect(r.x(), r.y() + dy / 2, r.width() + dx, r.height());
        else
            r.translate(d.Control == m_raise ? dx : 0, dy);
        d.Control->setGeometry(r);
    }
}

void GuildPage::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        Retranslate();
    QFrame::changeEvent(event);
}

} // namespace kelvar
