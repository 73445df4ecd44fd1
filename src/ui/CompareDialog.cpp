/*
 * Offers four ways to name the other side of a comparison and hands the pick back as a source plus
 * a column name. The constructor builds an option with its fields for each way and checks a
 * starting one. Toggling an option or editing the file text then runs UpdateState, which enables
 * the matching fields and decides whether Compare can be pressed. Text in the folder box goes
 * through FillFolderSlots first, which resolves that folder into m_otherSaves and lists its slots.
 * Chosen reads the same widgets once the dialog is accepted, so the lists must still line up with
 * m_otherSaves and m_backupSides.
 */
#include "ui/CompareDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kelvar {

namespace {

// The core's strings are taken as UTF-8, the same encoding toStdString gives on the way back.
QString Q(const std::string& text) { return QString::fromStdString(text); }

// A file's name with the folder it lies in: "SAVE3/SAVEVARS.DAT" says more than the name alone.
QString ShortName(const QString& path)
{
    // cleanPath drops a trailing slash, without which fileName() would be empty: "Games/Save3/"
    // becomes "Games/Save3" and is shown whole. A bare "SAVEVARS.DAT" has "." as its folder and
    // keeps the name alone.
    const QFileInfo info(QDir::cleanPath(path));
    const QString folder = info.dir().dirName();
    return folder.isEmpty() || folder == QLatin1String(".") ? info.fileName()
                                                            : folder + QLatin1Char('/') + info.fileName();
}

} // namespace

// The dialog keeps its own copy of the saves and takes over the backups, since Chosen needs both
// later; the folders are read only while the box is filled.
CompareDialog::CompareDialog(
    const GameSaves& saves, int current, std::vector<BackupSide> backups, QStringList folders, QWidget* parent)
    : QDialog(parent), m_saves(saves), m_current(current), m_backupSides(std::move(backups))
{
    setObjectName(QStringLiteral("frmCompareWith"));
    setWindowTitle(tr("Compare With"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);

    m_slotOption = new QRadioButton(tr("Another &slot of this folder:"), this);
    m_slotOption->setObjectName(QStringLiteral("optCompareSlot"));
    m_slots = new QComboBox(this);
    m_slots->setObjectName(QStringLiteral("cboCompareSlot"));
    // The slot number travels as item data because skipped slots shift the positions: with slots
    // 1, 2 and 3 present and 2 on screen, position 1 holds slot 3.
    for (const GameSlot& slot : m_saves.Slots)
        if (slot.Present && slot.Number != m_current)
            m_slots->addItem(Q(slot.Caption(m_saves.Kind)), slot.Number);
    grid->addWidget(m_slotOption, 0, 0);
    grid->addWidget(m_slots, 0, 1, 1, 2);

    m_folderOption = new QRadioButton(tr("A slot of another &game folder:"), this);
    m_folderOption->setObjectName(QStringLiteral("optCompareFolder"));
    m_folders = new QComboBox(this);
    m_folders->setObjectName(QStringLiteral("cboCompareFolder"));
    m_folders->setEditable(true);
    m_folders->setInsertPolicy(QComboBox::NoInsert);
    for (const QString& folder : std::as_const(folders))
        if (folder.toStdString() != m_saves.GameFolder)
            m_folders->addItem(folder);
    // Qt makes the first item added to an empty box current. Going back to -1 leaves the field
    // blank, so no folder is resolved unasked, and makes a later move to 0 a real change that
    // emits its signal.
    m_folders->setCurrentIndex(-1);
    m_folderSlots = new QComboBox(this);
    m_folderSlots->setObjectName(QStringLiteral("cboCompareFolderSlot"));
    grid->addWidget(m_folderOption, 1, 0);
    grid->addWidget(m_folders, 1, 1);
    grid->addWidget(m_folderSlots, 1, 2);

    m_backupOption = new QRadioButton(tr("A &backup of this slot:"), this);
    m_backupOption->setObjectName(QStringLiteral("optCompareBackup"));
    m_backups = new QComboBox(this);
    m_backups->setObjectName(QStringLiteral("cboCompareBackup"));
    // Added in the order of m_backupSides with none left out, because Chosen uses the position in
    // this box as the index into that vector.
    for (const BackupSide& side : m_backupSides)
        m_backups->addItem(Q(side.When));
    grid->addWidget(m_backupOption, 2, 0);
    grid->addWidget(m_backups, 2, 1, 1, 2);

    m_fileOption = new QRadioButton(tr("A save &file:"), this);
    m_fileOption->setObjectName(QStringLiteral("optCompareFile"));
    m_file = new QLineEdit(this);
    m_file->setObjectName(QStringLiteral("txtCompareFile"));
    m_file->setPlaceholderText(tr("A SAVEVARS.DAT, or a folder of a modern save"));
    m_browse = new QPushButton(tr("B&rowse..."), this);
    m_browse->setObjectName(QStringLiteral("cmdCompareBrowse"));
    grid->addWidget(m_fileOption, 3, 0);
    grid->addWidget(m_file, 3, 1);
    grid->addWidget(m_browse, 3, 2);

    // Each field is named by its option, as a label names the box beside it.
    const auto nameAfter = [](const QRadioButton* option, QWidget* field) {
        // "Another &slot of this folder:" becomes "Another slot of this folder": neither the
        // access key mark nor the colon belongs in a spoken name.
        QString name = option->text();
        name.remove(QLatin1Char('&'));
        if (name.endsWith(QLatin1Char(':')))
            name.chop(1);
        field->setAccessibleName(name.trimmed());
    };
    nameAfter(m_slotOption, m_slots);
    nameAfter(m_folderOption, m_folders);
    nameAfter(m_folderOption, m_folderSlots);
    nameAfter(m_backupOption, m_backups);
    nameAfter(m_fileOption, m_file);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    m_compare = buttons->addButton(tr("&Compare"), QDialogButtonBox::AcceptRole);
    m_compare->setObjectName(QStringLiteral("cmdCompare"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cmdCancel"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Connected only now, because UpdateState touches every field and m_compare, which must all
    // exist by then. The options share one parent, so Qt unchecks the old one when another is
    // checked.
    for (QRadioButton* option : { m_slotOption, m_folderOption, m_backupOption, m_fileOption })
        connect(option, &QRadioButton::toggled, this, &CompareDialog::UpdateState);
    connect(m_folders, &QComboBox::currentTextChanged, this, &CompareDialog::FillFolderSlots);
    connect(m_file, &QLineEdit::textChanged, this, &CompareDialog::UpdateState);
    connect(m_browse, &QPushButton::clicked, this, [this] {
        const QString file = QFileDialog::getOpenFileName(this, tr("Compare With"), m_file->text());
        // An empty name means the picker was cancelled, and the text stays as it was. The picker
        // returns files only; a folder has to be typed or pasted.
        if (!file.isEmpty())
            m_file->setText(file);
    });

    // The first way that has something to offer is chosen.
    QRadioButton* first = m_slots->count() > 0 ? m_slotOption
        : m_backups->count() > 0               ? m_backupOption
        : m_folders->count() > 0               ? m_folderOption
                                               : m_fileOption;
    first->setChecked(true);
    // The index moves from -1 to 0, so currentTextChanged fires and FillFolderSlots lists the
    // slots of the most recent folder.
    if (first == m_folderOption)
        m_folders->setCurrentIndex(0);
    UpdateState();
}

// Runs on each change of the folder text, typed letters included, so it has to cope with
// half-written paths.
void CompareDialog::FillFolderSlots()
{
    // Cleared before anything else: a blank folder, or one without present slots, then leaves the
    // index at -1, which keeps Compare disabled and stops Chosen from using m_otherSaves.
    m_folderSlots->clear();
    const QString folder = m_folders->currentText().trimmed();
    if (!folder.isEmpty()) {
        m_otherSaves = ResolveGameSaves(folder.toStdString());
        for (const GameSlot& slot : m_otherSaves.Slots)
            if (slot.Present)
                m_folderSlots->addItem(Q(slot.Caption(m_otherSaves.Kind)), slot.Number);
    }
    // A folder set from code while another way is chosen brings its own option along; a blank text
    // does not.
    if (!m_folderOption->isChecked() && !folder.isEmpty())
        m_folderOption->setChecked(true);
    UpdateState();
}

void CompareDialog::UpdateState()
{
    m_slots->setEnabled(m_slotOption->isChecked());
    m_folders->setEnabled(m_folderOption->isChecked());
    m_folderSlots->setEnabled(m_folderOption->isChecked());
    m_backups->setEnabled(m_backupOption->isChecked());
    m_file->setEnabled(m_fileOption->isChecked());
    m_browse->setEnabled(m_fileOption->isChecked());
    bool ready = false;
    // Only the checked option counts, so a file name left over under another option does not
    // enable Compare. A file text of nothing but blanks counts as empty; whether the path exists
    // is not looked at here.
    if (m_slotOption->isChecked())
        ready = m_slots->currentIndex() >= 0;
    else if (m_folderOption->isChecked())
        ready = m_folderSlots->currentIndex() >= 0;
    else if (m_backupOption->isChecked())
        ready = m_backups->currentIndex() >= 0;
    else
        ready = !m_file->text().trimmed().isEmpty();
    m_compare->setEnabled(ready);
}

std::optional<CompareDialog::Choice> CompareDialog::Chosen() const
{
    // Before the dialog is accepted, and after Cancel, the result is not Accepted, so the widgets'
    // present state is not mistaken for a decision.
    if (result() != QDialog::Accepted)
        return std::nullopt;
    if (m_slotOption->isChecked() && m_slots->currentIndex() >= 0)
        return Choice { { CompareSource::Kind::Slot, m_saves.GameFolder, m_slots->currentData().toInt(), {}, {}, {} },
            m_slots->currentText() };
    // The folder comes from m_otherSaves and not from the text box, so that it and the slot number
    // stem from the same resolve.
    if (m_folderOption->isChecked() && m_folderSlots->currentIndex() >= 0)
        return Choice { { CompareSource::Kind::Slot, m_otherSaves.GameFolder, m_folderSlots->currentData().toInt(), {},
                            {}, {} },
            m_folderSlots->currentText() };
    if (m_backupOption->isChecked() && m_backups->currentIndex() >= 0) {
        const BackupSide& side = m_backupSides.at(static_cast<std::size_t>(m_backups->currentIndex()));
        return Choice { side.Source, Q(side.When) };
    }
    // The path is trimmed as in UpdateState, so what enabled the button is what gets returned. The
    // source keeps the full path; only the column name is shortened.
    if (m_fileOption->isChecked() && !m_file->text().trimmed().isEmpty()) {
        const QString file = m_file->text().trimmed();
        return Choice { { CompareSource::Kind::File, {}, 0, file.toStdString(), {}, {} }, ShortName(file) };
    }
    return std::nullopt;
}

} // namespace kelvar
