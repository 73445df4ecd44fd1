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
        LoadClassicGuilds(b, doc.Files().front().Path);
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
