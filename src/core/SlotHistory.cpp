/*
 * Keeps a text log, in a slot's backup folder, of what each save changed and where the files were
 * backed up. HistoryOfPendingEdits collects a record from the document, AppendHistory turns it
 * into tab-separated lines and adds it to the end of the log, and ReadHistory parses the log back
 * with the newest record first. When the log outgrows its limit, AppendHistory has Shorten read it
 * all and rewrite only the newest records. Writer and parser have to agree on the line words, the
 * number of fields and the escaping, because a record that doesn't match is dropped whole.
 */
#include "core/SlotHistory.h"

#include "core/ClassicSlot.h"
#include "core/FileDescriptor.h"
#include "core/GameSaves.h"
#include "core/SlotBackups.h"
#include "core/SlotDocument.h"
#include "core/SlotPairing.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <utility>
#include <system_error>

namespace kelvar {

namespace fs = std::filesystem;

namespace {

// Logs already on disk are found by this name, so changing it would leave them unread.
constexpr const char* kHistoryName = "history";

// A field never holds a tab or a line end of its own: names and paths may hold any byte.
std::string Escaped(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // The backslash itself must be doubled, or a name holding a backslash followed by a letter
        // t would read back with a tab in it.
        if (c == '\\')
            out += "\\\\";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

// Undoes Escaped. A backslash before any character other than t, n or r gives that character,
// which also covers the doubled backslash; one at the very end of the text is kept as it is.
std::string Unescaped(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char next = text[++i];
        out += next == 't' ? '\t' : next == 'n' ? '\n' : next == 'r' ? '\r' : next;
    }
    return out;
}

// Splits at the tabs first and unescapes each piece afterwards, so that a tab inside a name can't
// be taken for a separator. Empty pieces are kept, and an empty line gives one empty field, so the
// result always has a front.
std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        fields.push_back(Unescaped(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start)));
        if (tab == std::string::npos)
            return fields;
        start = tab + 1;
    }
}

// Accepts the text only if all of it is a number that fits T: for a 16-bit value "12" passes,
// while "12x", "40000" and an empty text give nullopt.
template <typename T>
std::optional<T> Number(const std::string& text)
{
    T value {};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::string Now()
{
    const std::time_t seconds = std::time(nullptr);
    struct tm local {};
    ::localtime_r(&seconds, &local);
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
        local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

// The separator is added only once the line holds something, so the first field must not be empty;
// callers put the line's word there. Later fields may be empty and still keep their place.
std::string Line(std::initializer_list<std::string> fields)
{
    std::string line;
    for (const std::string& field : fields) {
        if (!line.empty())
            line += '\t';
        line += Escaped(field);
    }
    return line + '\n';
}

} // namespace

fs::path SlotHistoryFolder(const fs::path& root, const GameSaves& saves, int slot)
{
    // A modern save's backups are kept under its saves folder, as its loaded document names it.
    return SlotBackupFolder(
        root, saves.Kind == SlotFormat::Unity ? saves.SavesFolder.string() : saves.GameFolder, slot);
}

fs::path HistoryFileIn(const fs::path& slotBackupFolder) { return slotBackupFolder / kHistoryName; }

// Has to run while the document still holds both the loaded and the edited values, since each
// change records the two. Backups are matched to files by position, and a file with no entry in
// the list gets an empty path.
HistorySave HistoryOfPendingEdits(const SlotDocument& doc, const std::vector<fs::path>& backups)
{
    HistorySave save;
    save.When = Now();
    // Every file of the slot, with its backup: the files a save did not write are part of the
    // slot as it was all the same.
    for (std::size_t at = 0; at < doc.Files().size(); ++at)
        save.Files.push_back({ doc.Files()[at].Path, at < backups.size() ? backups[at] : fs::path() });
    // File is an index into save.Files, which has the order of doc.Files(). A change whose site
    // names no such file is left out, because ReadHistory would reject the whole record over it.
    const auto keep = [&save](HistoryChange change, int file) {
        if (file < 0 || file >= static_cast<int>(save.Files.size()))
            return;
        change.File = file;
        save.Changes.push_back(std::move(change));
    };
    for (const PendingEdit& edit : doc.PendingEdits()) {
        HistoryChange change;
        change.Where = edit.Where;
        change.New = edit.Value;
        if (edit.Field == EditField::Crime) {
            change.Kind = HistoryKind::Crime;
            change.Name = "pending crime";
            change.Old = static_cast<std::int16_t>(doc.LoadedCrime());
            keep(std::move(change), doc.CrimeField().Site.File);
            continue;
        }
        if (edit.Field == EditField::Punishment) {
            const RegionEntry& region = doc.Region(edit.Row);
            change.Kind = HistoryKind::Punishment;
            change.Number = region.Index;
            change.Name = doc.CellText(Area::Regions, edit.Row, 0);
            change.Old = static_cast<std::int16_t>(region.Punishment.Loaded);
            keep(std::move(change), region.Punishment.Site.File);
            continue;
        }
        // What remains is a reputation, of a region or a faction. Only a faction gets an Id
        // besides its number.
        int file = 0;
        if (edit.Where == Area::Regions) {
            change.Number = doc.Region(edit.Row).Index;
            file = doc.Region(edit.Row).Site.File;
        } else {
            change.Number = doc.Faction(edit.Row).Record;
            change.Id = FactionPairId(doc, edit.Row);
            file = doc.Faction(edit.Row).Site.File;
        }
        if (file < 0 || file >= static_cast<int>(save.Files.size()))
            continue;
        change.File = file;
        change.Name = doc.CellText(edit.Where, edit.Row, 0);
        change.Old = doc.LoadedValue(edit.Where, edit.Row);
        save.Changes.push_back(std::move(change));
    }
    // Ranks are found by going over the guild rows and comparing them with what was loaded, not
    // from the pending edits. Number is the row here, and Id stays unset when the guild has a
    // negative faction id.
    for (int row = 0; row < doc.GuildCount(); ++row) {
        if (!doc.GuildDiffers(row))
            continue;
        const GuildEntry& guild = doc.Guild(row);
        HistoryChange change;
        change.Kind = HistoryKind::Rank;
        change.Where = Area::Factions;
        change.Number = row;
        if (guild.FactionId >= 0)
            change.Id = guild.FactionId;
        change.Name = doc.GuildName(row);
        change.Old = static_cast<std::int16_t>(guild.Loaded);
        change.New = static_cast<std::int16_t>(guild.Current);
        keep(std::move(change), guild.Site.File);
    }
    return save;
}

namespace {

// The word of a change's line: "region" and "faction" for a reputation, as the first records
// had it, then the other kinds by their own word.
const char* KindWord(const HistoryChange& c)
{
    switch (c.Kind) {
    case HistoryKind::Punishment:
        return "punishment";
    case HistoryKind::Crime:
        return "crime";
    case HistoryKind::Rank:
        return "rank";
    case HistoryKind::Reputation:
        break;
    }
    return c.Where == Area::Regions ? "region" : "faction";
}

// The inverse of KindWord: the two must change together, and a word already written to a log must
// stay known here, or the records that use it are no longer read.
std::optional<std::pair<Area, HistoryKind>> KindOfWord(const std::string& word)
{
    if (word == "region")
        return std::pair { Area::Regions, HistoryKind::Reputation };
    if (word == "faction")
        return std::pair { Area::Factions, HistoryKind::Reputation };
    if (word == "punishment")
        return std::pair { Area::Regions, HistoryKind::Punishment };
    if (word == "crime")
        return std::pair { Area::Regions, HistoryKind::Crime };
    if (word == "rank")
        return std::pair { Area::Factions, HistoryKind::Rank };
    return std::nullopt;
}

// The file lines must come before the change lines, since the reader checks a change's file index
// against the files it has read so far. A change of region 17 in file 0 from 5 to 10, without an
// id, has the fields change, 0, region, 17, an empty one, the name, 5 and 10: the eight that
// ReadHistory asks for.
std::string RecordText(const HistorySave& save)
{
    std::string text = Line({ "save", save.When });
    for (const HistoryFile& file : save.Files)
        text += Line({ "file", file.Path.string(), file.Backup.string() });
    for (const HistoryChange& c : save.Changes)
        text += Line({ "change", std::to_string(c.File), KindWord(c), std::to_string(c.Number),
            c.Id ? std::to_string(*c.Id) : std::string(), c.Name, std::to_string(c.Old), std::to_string(c.New) });
    return text + "end\n";
}

bool WriteAll(int fd, const std::string& text)
{
    std::size_t done = 0;
    // A write may take only part of the text, so the loop goes on from where it stopped. An
    // interrupted call is repeated; a write of zero bytes counts as failure, which keeps the loop
    // from spinning forever.
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The newest records that fit in `bytes`, oldest first, under a temporary name renamed over the
// history: a kill on the way leaves the history as it was.
void Shorten(const fs::path& folder, std::size_t bytes)
{
    const std::vector<HistorySave> saves = ReadHistory(folder); // newest first
    std::vector<std::string> kept;
    std::size_t size = 0;
    for (const HistorySave& save : saves) {
        std::string text = RecordText(save);
        // The newest record is kept even if it is larger than the limit by itself. With a limit of
        // 1000 and records of 400, 500 and 300 bytes, newest first, the first two stay and the
        // third would make 1200. Stopping there, instead of trying smaller older ones, leaves no
        // gap in the history.
        if (size + text.size() > bytes && !kept.empty())
            break;
        size += text.size();
        kept.push_back(std::move(text));
    }
    const fs::path file = HistoryFileIn(folder);
    const fs::path partial = file.string() + ".part";
    Fd fd(::open(partial.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644));
    bool ok = fd.get() >= 0;
    // The records were collected newest first, so they are written in reverse to restore the order
    // that appending gives.
    for (auto it = kept.rbegin(); ok && it != kept.rend(); ++it)
        ok = WriteAll(fd.get(), *it);
    // The close is checked before the rename, so an error reported only then doesn't put an
    // incomplete file in place of the history.
    ok = ok && fd.close() && ::rename(partial.c_str(), file.c_str()) == 0;
    if (!ok) {
        std::error_code ec;
        fs::remove(partial, ec);
    }
}

} // namespace

bool AppendHistory(const fs::path& slotBackupFolder, const HistorySave& save, std::size_t keptBytes)
{
    const std::string text = RecordText(save);
    // The error is not looked at here: if the folder could not be made, the open below fails and
    // reports it.
    std::error_code ec;
    fs::create_directories(slotBackupFolder, ec);
    // Appended whole in one write; a record cut short by a kill has no end line and is passed over.
    Fd fd(
        ::open(HistoryFileIn(slotBackupFolder).c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0644));
    if (fd.get() < 0 || !WriteAll(fd.get(), text))
        return false;
    struct stat st {};
    // Measured after the write, so the size includes the new record.
    const bool tooLong = ::fstat(fd.get(), &st) == 0 && static_cast<std::size_t>(st.st_size) > keptBytes;
    // No flush of its own: a flush per save would cost as much as the save. The record is about
    // the save, not the save itself, and goes to the disk with the next journal commit.
    if (!fd.close())
        return false;
    // Cutting to half leaves room for further saves before the next rewrite: with a limit of 1000,
    // a log of 1040 bytes shrinks to 500 or less, unless its newest record alone is larger. The
    // new record is already written, so a failed shortening doesn't change the result, and the
    // next append over the limit tries again.
    if (tooLong)
        Shorten(slotBackupFolder, keptBytes / 2);
    return true;
}

std::vector<HistorySave> ReadHistory(const fs::path& slotBackupFolder)
{
    std::vector<HistorySave> saves;
    const auto source = ReadSource(HistoryFileIn(slotBackupFolder));
    if (!source)
        return saves;
    const std::string text(source->Snapshot.begin(), source->Snapshot.end());
    // The record being read, from its save line to its end line. Lines outside a record are
    // skipped.
    std::optional<HistorySave> open;
    bool sound = true;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            break; // a last line without its end was never finished
        const std::vector<std::string> f = Fields(text.substr(start, end - start));
        start = end + 1;
        const std::string& kind = f.front();
        // A save line also starts afresh when the record before it had no end line, and that
        // unfinished one is discarded.
        if (kind == "save" && f.size() == 2) {
            open = HistorySave { f[1], {}, {} };
            sound = true;
        } else if (!open) {
            continue;
        } else if (kind == "file" && f.size() == 3) {
            open->Files.push_back({ f[1], f[2] });
        } else if (kind == "change" && f.size() == 8) {
            const auto file = Number<int>(f[1]);
            const auto number = Number<int>(f[3]);
            // An empty field means no id, while one that is filled but not a number spoils the
            // record.
            const auto id = f[4].empty() ? std::optional<std::int64_t>() : Number<std::int64_t>(f[4]);
            const auto old = Number<std::int16_t>(f[6]);
            const auto now = Number<std::int16_t>(f[7]);
            const auto what = KindOfWord(f[2]);
            if (!file || *file < 0 || *file >= static_cast<int>(open->Files.size()) || !number || !old || !now || !what
                || (!f[4].empty() && !id)) {
                sound = false;
                continue;
            }
            open->Changes.push_back({ *file, what->first, *number, id, f[5], *old, *now, what->second });
        } else if (kind == "end" && f.size() == 1) {
            // One bad line drops the whole record, so that a save is never shown with some of its
            // changes missing.
            if (sound)
                saves.push_back(std::move(*open));
            open.reset();
        } else {
            sound = false;
        }
    }
    // The log runs from oldest to newest; callers, Shorten among them, rely on the newest coming
    // first.
    std::reverse(saves.begin(), saves.end());
    return saves;
}

} // namespace kelvar
