#include "ui/LegalRecordControls.h"

#include "core/LegalRecord.h"
#include "models/SlotSession.h"
#include "models/SlotTableModel.h"
#include "ui/CaptionFit.h"
#include "ui/ListView.h"
#include "ui/TwipsGeometry.h"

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

QString PunishmentChoice(int flags)
{
    const QString words = SlotTableModel::PunishmentWords(flags);
    return words.isEmpty() ? QCoreApplication::translate("LegalRecord", "none") : words;
}

// The open list as wide as its longest entry, however narrow the closed box.
void WidenPopup(QComboBox* box)
{
    int widest = 0;
    const QFontMetrics metrics(box->view()->font());
    for (int i = 0; i < box->count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(box->itemText(i)));
    box->view()->setMinimumWidth(widest + 2 * metrics.averageCharWidth() + box->view()->verticalScrollBar()->sizeHint().width());
}

} // namespace

LegalRecordControls::LegalRecordControls(
    SlotSession& session, ListView* list, TwipsGeometry& geometry, QWidget* after, QWidget* page)
    : QObject(page), m_session(session), m_list(list), m_punishmentLabel(new QLabel(tr("Punishment:"), page)),
      m_punishment(new QComboBox(page)), m_crimeLabel(new QLabel(tr("Crime:"), page)), m_crime(new QComboBox(page))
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
    for (QComboBox* box : { m_punishment, m_crime }) {
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(4);
        box->setEnabled(false);
        // The line leaves the lists narrower than their longest words: the open list shows them
        // whole, and the tool tip the chosen one.
        connect(box, &QComboBox::currentTextChanged, box, &QWidget::setToolTip);
    }

    // On the line of the reputation box, after it, up to the list's right edge: each caption as
    // wide as its font needs, the lists sharing what is left, the crime's the wider.
    constexpr double kRight = 8040; // a pixel short of the list's edge, whatever the rounding
    constexpr double kBetween = 165;
    const double kLeft = std::ceil(geometry.Of(after).right()) + kBetween;
    geometry.Place(m_punishmentLabel, kLeft, 4440, 780, 255);
    FitCaption(geometry, m_punishmentLabel);
    geometry.Place(m_crimeLabel, 0, 4440, 960, 255);
    FitCaption(geometry, m_crimeLabel);
    const double captions = geometry.Of(m_punishmentLabel).width() + geometry.Of(m_crimeLabel).width();
    const double lists = std::max(1800.0, kRight - kLeft - captions - 2 * kCaptionGapTwips - kBetween);
    const double punishmentWidth = std::round(lists * 0.42);
    const double punishmentLeft = kLeft + geometry.Of(m_punishmentLabel).width() + kCaptionGapTwips;
    geometry.Place(m_punishment, punishmentLeft, 4410, punishmentWidth, 285);
    const double crimeLabelLeft = punishmentLeft + punishmentWidth + kBetween;
    geometry.Place(m_crimeLabel, crimeLabelLeft, 4440, geometry.Of(m_crimeLabel).width(), 255);
    const double crimeLeft = crimeLabelLeft + geometry.Of(m_crimeLabel).width() + kCaptionGapTwips;
    geometry.Place(m_crime, crimeLeft, 4410, std::max(900.0, kRight - crimeLeft), 285);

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

void LegalRecordControls::Refresh()
{
    ShowPunishment();
    ShowCrime();
}

void LegalRecordControls::ShowPunishment()
{
    const SlotDocument& doc = m_session.Document();
    const std::vector<int> rows = m_list->SelectedSourceRows();
    std::vector<int> held;
    for (const int row : rows)
        if (doc.HasPunishment(row))
            held.push_back(row);
    m_showing = true;
    m_punishment->clear();
    if (!held.empty()) {
        for (const int flags : kChoices)
            m_punishment->addItem(PunishmentChoice(flags), flags);
        const int first = doc.Punishment(held.front());
        const bool shared = std::all_of(held.begin(), held.end(), [&](int row) { return doc.Punishment(row) == first; });
        if (shared) {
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
        int index = m_crime->findData(doc.Crime());
        if (index < 0) {
            m_crime->addItem(SlotTableModel::CrimeWords(doc.Crime()), doc.Crime());
            index = m_crime->count() - 1;
        }
        m_crime->setCurrentIndex(index);
    }
    m_crime->setEnabled(doc.HasCrime());
    WidenPopup(m_crime);
    m_showing = false;
}

void LegalRecordControls::OnPunishmentChosen(int index)
{
    if (m_showing || index < 0)
        return;
    m_session.EditPunishment(m_list->SelectedSourceRows(), m_punishment->itemData(index).toInt());
    ShowPunishment();
}

void LegalRecordControls::OnCrimeChosen(int index)
{
    if (m_showing || index < 0)
        return;
    m_session.EditCrime(m_crime->itemData(index).toInt());
    ShowCrime();
}

} // namespace kelvar
