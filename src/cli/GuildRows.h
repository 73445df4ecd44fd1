// A slot's guild memberships as `show --guilds` prints them and `set --guild` finds them: the
// guild (its faction's name), the rank with the game's title, when it last changed in the game's
// calendar, and the reputation with the guild's faction beside the one the rank needs.
#pragma once

#include "cli/Table.h"
#include "core/SlotDocument.h"

#include <nlohmann/json.hpp>

#include <string>

namespace kelvar::cli {

// The guild's name: its faction's name in the slot, else its guild group's, else its numbers.
std::string GuildName(const SlotDocument& doc, int row);
// "guild Fighters Guild" ("... (kept aside)" for a vampire's).
std::string DescribeGuild(const SlotDocument& doc, int row);

Table GuildTable(const SlotDocument& doc);
// [{"Guild", "Group", "Rank", "Title", "Since", "Reputation", "Needs", "AtRisk", "KeptAside"}],
// numbers as numbers, null where the slot has no such value.
nlohmann::ordered_json GuildJson(const SlotDocument& doc);

// The membership named so (exactly, else apart from letter case and surrounding blanks); where
// a guild is listed twice, once kept aside, the one in use. Refused when none is, or when the
// slot's memberships could not be read.
int GuildRowByName(const SlotDocument& doc, const std::string& name, const std::string& input);
// A rank as typed: a whole number of the game's ranks, or the rank the membership holds.
int RankFromText(const SlotDocument& doc, int row, const std::string& text, const std::string& input);

} // namespace kelvar::cli
