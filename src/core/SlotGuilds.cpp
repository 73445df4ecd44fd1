#include "core/SlotGuilds.h"

#include "core/ClassicSlot.h"
#include "core/UnitySlot.h"

namespace kelvar {

void ReadSlotGuilds(SlotDocument& doc)
{
    if (!doc.Loaded() || doc.GuildsRead() || doc.Files().empty())
        return;
    SlotDocument::Builder b { doc };
    b.SetGuildsRead();
    if (doc.Format() == SlotFormat::Classic) {
        const std::size_t files = doc.Files().size();
        LoadClassicGuilds(b, doc.Files().front().Path);
        // A save since the load backed up the files the slot had then: the next one backs up
        // every file again, the tree with them, before anything is written into the tree.
        if (doc.Files().size() != files)
            doc.SetBackedUp(false);
        return;
    }
    UnityGuildsRead guilds = ReadUnityGuilds(doc.Files()[kUnitySaveDataIndex].Snapshot, kUnitySaveDataIndex);
    b.Guilds() = std::move(guilds.Rows);
    if (guilds.Why) {
        guilds.Why.Path = doc.Files()[kUnitySaveDataIndex].Path;
        b.SetGuildProblem(std::move(guilds.Why));
    }
}

} // namespace kelvar
