/*
 * Keeps two combo boxes in step with the slot's document and passes the user's picks to the
 * session. Signals from the list, the session and the region table lead to ShowPunishment and
 * ShowCrime, which empty their box and rebuild it from the document. A pick takes the opposite
 * path: the handler sends the edit to the session, then rebuilds the box, so what is shown comes
 * from the document and not from the click. Both directions share m_showing, which makes the
 * handlers ignore anything raised during a rebuild. Arrange handles position and width only, and
 * needs the controls to have been placed once before.
 */
#include "ui/LegalRecordControls.h"

#include "core/LegalRecord.h"
#include "models/SlotSession.h"
#include "models/SlotTableModel.h"
#include "ui/CaptionFit.h"
#include "ui/ListView.h"
#include "ui/Twips.h"
#include "ui/TwipsGeometry.h"
#include "ui/WindowLayout.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QScrollBar>
#include <QLabel>

#include <algorithm>
#include <cmath>

namespace kelvar {

namespace {

// The punishments a user chooses among; a byte with other bits set is shown as an item of its own.
constexpr int kChoices[] = { 0, kBanished, kSentencedToDeath, kBanished | kSentencedToDeath };

// Flags that have no words of their own read "none", so the list has no blank entry.
QString PunishmentChoice(int flags)
{
    const QString words = SlotTableModel::PunishmentWords(flags);
    return words.isEmpty() ? QCoreApplication::translate("LegalRecord", "none") : words;
}

// The open list as wide as its longest entry, however narrow the closed box.
void WidenPopup(QComboBox* box)
{
    // The text's width gets two average characters and the scroll bar on top: 120 pixels of text,
    // a 7 pixel average and a 17 pixel bar give 151. It is a minimum, so a wider box can still
    // open a wider list.
    int widest = 0;
    const QFontMetrics metrics(box->view()->font());
    for (int i = 0; i < box->count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(box->itemText(i)));
    box->view()->setMinimumWidth(
        widest + 2 * metrics.averageCharWidth() + box->view()->verticalScrollBar()->sizeHint().width());
}

} // namespace

LegalRecordControls::LegalRecordControls(SlotSession& session, ListView* list, TwipsGeometry& geometry, QWidget* page)
    : QObject(page), m_session(session), m_list(list), m_geometry(geometry),
      m_punishmentLabel(new QLabel(tr("Punishment:"), page)), m_punishment(new QComboBox(page)),
      m_crimeLabel(new QLabel(tr("Crime:"), page)), m_crime(new QComboBox(page))
{
    setObjectName(QStringLiteral("LegalRecordControls"));
    m_punishmentLabel->setObjectName("lblRegPunish");
    m_punishment->setObjectName("cboRegPunish");
    m_crimeLabel->setObjectName("lblCrime");
    m_crime->setObjectName("cboCrime");
    m_punishmentLabel->setBuddy(m_punishment);
    m_crimeLabel->setBuddy(m_crime);
    m_punishment->setAccessibleName(tr("Punishment"));
    m_crime->setAccessibleName(tr("Pending crime"));
    for (QWidget* control : std::initializer_list<QWidget*> { m_punishmentLabel, m_punishment, m_crimeLabel, m_crime })
        control->setProperty(kFollowsListWidth, true);
    for (QComboBox* box : { m_punishment, m_crime }) {
        // The size hint then rests on the four characters set below and not on the longest entry,
        // so long words cannot force the box wide.
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(4);
        box->setEnabled(false);
        // The line leaves the lists narrower than their longest words: the open list shows them
        // whole, and the tool tip the chosen one.
        connect(box, &QComboBox::currentTextChanged, box, &QWidget::setToolTip);
    }

    // The left edges and the box widths here are provisional. Arrange replaces them but keeps
    // these tops and reads the caption widths back from the geometry, so it must run after the
    // placing and fitting.
    geometry.Place(m_punishmentLabel, 0, 4080, 780, 255);
    FitCaption(geometry, m_punishmentLabel);
    geometry.Place(m_crimeLabel, 0, 4080, 960, 255);
    FitCaption(geometry, m_crimeLabel);
    geometry.Place(m_punishment, 0, 4050, 900, 285);
    geometry.Place(m_crime, 0, 4050, 900, 285);
    Arrange();

    // Qt emits activated for a user's pick only, not for setCurrentIndex, so filling a box does
    // not come back as an edit.
    connect(m_punishment, &QComboBox::activated, this, &LegalRecordControls::OnPunishmentChosen);
    connect(m_crime, &QComboBox::activated, this, &LegalRecordControls::OnCrimeChosen);
    connect(m_list, &ListView::RowChosen, this, &LegalRecordControls::ShowPunishment);
    connect(&m_session, &SlotSession::crimeChanged, this, &LegalRecordControls::ShowCrime);
    connect(&m_session, &SlotSession::loaded, this, &LegalRecordControls::Refresh);
    connect(&m_session, &SlotSession::cleared, this, &LegalRecordControls::Refresh);
    SlotTableModel* table = m_session.Table(Area::Regions);
    connect(table, &QAbstractItemModel::dataChanged, this, &LegalRecordControls::ShowPunishment);
    connect(table, &QAbstractItemModel::modelReset, this, &LegalRecordControls::Refresh);
    Refresh();
}

void LegalRecordControls::Arrange()
{
    // On the line above the reputation box, from the list's left margin to a pixel short of its right edge
    // (whatever the rounding): each caption as wide as its font needs, each list as wide as its
    // longest word where there is room, else the two sharing what is left in that proportion.
    constexpr double kBetween = 165;
    const auto need = [](const QComboBox* box, const QStringList& words) {
        int widest = 0;
        for (const QString& word : words)
            widest = std::max(widest, box->fontMetrics().horizontalAdvance(word));
        return PixelsToTwips(widest + 40); // the frame, the margins and the arrow
    };
    // Measured from the full set of words and not from the boxes' items, which are missing while
    // nothing is chosen; the layout therefore does not shift with the selection.
    QStringList punishments;
    for (const int flags : kChoices)
        punishments << PunishmentChoice(flags);
    QStringList crimes;
    for (int crime = 0; crime < kCrimeCount; ++crime)
        crimes << SlotTableModel::CrimeWords(crime);
    const double wantPunishment = need(m_punishment, punishments);
    const double wantCrime = need(m_crime, crimes);

    const double left = m_geometry.Of(m_list).left() + 120;
    const double right = m_geometry.Of(m_list).right() - 15;
    const double top = m_geometry.Of(m_punishment).top();
    const double labelTop = m_geometry.Of(m_punishmentLabel).top();
    const double captions = m_geometry.Of(m_punishmentLabel).width() + m_geometry.Of(m_crimeLabel).width();
    // The floor of 1800 keeps the shares positive when the list is very narrow; the line can then
    // run past the list's right edge.
    const double room = std::max(1800.0, right - left - captions - 2 * kCaptionGapTwips - kBetween);
    // Example: wants of 2400 and 1600 with room for 3000 give the punishment 3000 * 2400 / 4000 =
    // 1800, which leaves 1200 for the crime. If both fit, each gets what it wants.
    double punishmentWidth = wantPunishment;
    if (wantPunishment + wantCrime > room)
        punishmentWidth = std::round(room * wantPunishment / (wantPunishment + wantCrime));
    const double punishmentLeft = left + m_geometry.Of(m_punishmentLabel).width() + kCaptionGapTwips;
    m_geometry.Place(m_punishmentLabel, left, labelTop, m_geometry.Of(m_punishmentLabel).width(), 255);
    m_geometry.Place(m_punishment, punishmentLeft, top, punishmentWidth, 285);
    const double crimeLabelLeft = punishmentLeft + punishmentWidth + kBetween;
    m_geometry.Place(m_crimeLabel, crimeLabelLeft, labelTop, m_geometry.Of(m_crimeLabel).width(), 255);
    const double crimeLeft = crimeLabelLeft + m_geometry.Of(m_crimeLabel).width() + kCaptionGapTwips;
    // Measured from the right edge and not from the computed share, so the rounding of the first
    // box is absorbed here. The box does not go below 900, even where less is left.
    m_geometry.Place(m_crime, crimeLeft, top, std::max(900.0, std::min(wantCrime, right - crimeLeft)), 285);
}

void LegalRecordControls::Refresh()
{
    ShowPunishment();
    ShowCrime();
}

void LegalRecordControls::ShowPunishment()
{
    const SlotDocument& doc = m_session.Document();
    const std::vector<int> rows = m_list->SelectedSourceRows();
    // Selected rows without a punishment are left out, so they neither disable the box nor count
    // as a differing value.
    std::vector<int> held;
    for (const int row : rows)
        if (doc.HasPunishment(row))
            held.push_back(row);
    // Nothing may return between here and the reset at the end, or the handlers would go on
    // ignoring the user's picks.
    m_showing = true;
    m_punishment->clear();
    if (!held.empty()) {
        for (const int flags : kChoices)
            m_punishment->addItem(PunishmentChoice(flags), flags);
        const int first = doc.Punishment(held.front());
        // Regions holding 0, 0 and kBanished are not shared: the box goes blank but stays enabled,
        // so one pick can still be made for the whole selection.
        const bool shared = std::all_of(
            held.begin(), held.end(), [&](int row) { return doc.Punishment(row) == first; });
        if (shared) {
            // Looked up by the flags stored with each item, not by its words. A value outside the
            // four choices gives -1 and is appended as a fifth item at index 4, so the box shows
            // the held value instead of a wrong one; the next rebuild drops it again.
            int index = m_punishment->findData(first);
            if (index < 0) {
                m_punishment->addItem(PunishmentChoice(first), first);
                index = m_punishment->count() - 1;
            }
            m_punishment->setCurrentIndex(index);
        } else {
            m_punishment->setCurrentIndex(-1); // the chosen regions differ
        }
    }
    m_punishment->setEnabled(!held.empty());
    WidenPopup(m_punishment);
    m_showing = false;
}

void LegalRecordControls::ShowCrime()
{
    const SlotDocument& doc = m_session.Document();
    m_showing = true;
    m_crime->clear();
    if (doc.HasCrime()) {
        for (int crime = 0; crime < kCrimeCount; ++crime)
            m_crime->addItem(SlotTableModel::CrimeWords(crime), crime);
        // A crime outside 0 to kCrimeCount - 1 is not found and gets an extra item at the end, so
        // showing it does not change it.
        int index = m_crime->findData(doc.Crime());
        if (index < 0) {
            m_crime->addItem(SlotTableModel::CrimeWords(doc.Crime()), doc.Crime());
            index = m_crime->count() - 1;
        }
        m_crime->setCurrentIndex(index);
    }
    // Without a crime in the document the box is left empty and disabled.
    m_crime->setEnabled(doc.HasCrime());
    WidenPopup(m_crime);
    m_showing = false;
}

void LegalRecordControls::OnPunishmentChosen(int index)
{
    if (m_showing || index < 0)
        return;
    // The whole selection is passed on, including rows that ShowPunishment leaves out. The item's
    // value is read before the edit starts, which matters because the table's signals can rebuild
    // this box during the call.
    m_session.EditPunishment(m_list->SelectedSourceRows(), m_punishment->itemData(index).toInt());
    ShowPunishment();
}

void LegalRecordControls::OnCrimeChosen(int index)
{
    if (m_showing || index < 0)
        return;
    // The crime belongs to the slot and not to a region, so the list's selection plays no part.
    m_session.EditCrime(m_crime->itemData(index).toInt());
    ShowCrime();
}

} // namespace kelvar
