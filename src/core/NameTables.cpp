/*
 * Fills the fixed name arrays, in which an entry's position is the code it stands for, and looks
 * up a region's position by its name. A NameTables object starts with empty strings, so its Fill
 * methods must run before its names are used. StandardNameTables does this once and hands out the
 * same constant object on each call.
 */
#include "core/NameTables.h"

namespace kelvar {

void NameTables::FillRegions()
{
    // The order is the data: "Alik'r Desert" is 0, "Daggerfall" 17 and "Cybiades" 61. Inserting or
    // removing a line shifts each later region to another code. Too many entries do not compile,
    // but too few do, leaving empty names at the end.
    RegionNames = {
        "Alik'r Desert",
        "Dragontail Mountains",
        "Glenpoint Foothills",
        "Daggerfall Bluffs",
        "Yeorth Burrowland",
        "Dwynnen",
        "Ravennian Forest",
        "Devilrock",
        "Malekna Forest",
        "Isle of Balfiera",
        "Bantha",
        "Dak'fron",
        "Islands in the Western Iliac Bay",
        "Tamarilyn Point",
        "Lainlyn Cliffs",
        "Bjoulsae River",
        "Wrothgarian Mountains",
        "Daggerfall",
        "Glenpoint",
        "Betony",
        "Sentinel",
        "Anticlere",
        "Lainlyn",
        "Wayrest",
        "Gen Tem High Rock village",
        "Gen Rai Hammerfell village",
        "Orsinium Area",
        "Skeffington Wood",
        "Hammerfell bay coast",
        "Hammerfell sea coast",
        "High Rock bay coast",
        "High Rock sea coast",
        "Northmoor",
        "Menevia",
        "Alcaire",
        "Koegria",
        "Bhoriane",
        "Kambria",
        "Phrygias",
        "Urvaius",
        "Ykalon",
        "Daenia",
        "Shalgora",
        "Abibon-Gora",
        "Kairou",
        "Pothago",
        "Myrkwasa",
        "Ayasofya",
        "Tigonus",
        "Kozanset",
        "Satakalaam",
        "Totambu",
        "Mournoth",
        "Ephesus",
        "Santaki",
        "Antiphyllos",
        "Bergama",
        "Gavaudon",
        "Tulune",
        "Glenumbra Moors",
        "Ilessan Hills",
        "Cybiades",
    };
}

void NameTables::FillFactionTypes()
{
    // The blank entries at 10 and 11 hold their places, so that "Generic Group" stays at 12 and
    // "People" at 15.
    FactionTypeNames = {
        "Daedra",
        "God",
        "Group",
        "Subgroup",
        "Individual",
        "Official",
        "Vampire",
        "Noble",
        "Witches",
        "Temple",
        "",
        "",
        "Generic Group",
        "Thieves",
        "Courts",
        "People",
    };
}

void NameTables::FillSocialGroups()
{
    // Positions 8 and 9 are placeholders that keep the last entry at 10.
    SocialGroupNames = {
        "Commoners",
        "Merchants",
        "Scholars",
        "Nobility",
        "Underworld",
        "Monks",
        "Supernatural Beings",
        "Guild Members",
        "",
        "",
        "Intelligent Artifacts?!",
    };
}

void NameTables::FillGuildGroups()
{
    // "Unknown 1" and "Unknown 11" carry their own positions, which gives a quick check that the
    // blanks around them still line up; "Orsinium" must end at 24.
    GuildGroupNames = {
        "",
        "Unknown 1",
        "Oblivion",
        "Dark Brotherhood",
        "General Population",
        "Bards",
        "The Fey",
        "Prostitutes",
        "",
        "Knightly Order",
        "Mages Guild",
        "Unknown 11",
        "",
        "",
        "Necromancers",
        "General Nobility",
        "",
        "Holy Order",
        "",
        "",
        "",
        "",
        "Witches Coven",
        "Vampire Clan",
        "Orsinium",
    };
}

void NameTables::FillRaces()
{
    // The gaps keep the later codes in place: "Dragon" is 11, and the five blanks after it put
    // "Orc" at 17.
    RaceNames = {
        "Nord",
        "Khajiit",
        "Redguard",
        "Breton",
        "",
        "Wood Elf",
        "High Elf",
        "Dark Elf",
        "",
        "",
        "",
        "Dragon",
        "",
        "",
        "",
        "",
        "",
        "Orc",
        "Vampire",
        "Fey",
    };
}

void NameTables::FillAll()
{
    // Each call assigns a different array, so none depends on another, and filling again only
    // writes the same names.
    FillRegions();
    FillFactionTypes();
    FillSocialGroups();
    FillGuildGroups();
    FillRaces();
}

std::optional<std::size_t> NameTables::RegionIndex(std::string_view name) const
{
    // Whole names are compared, so "Daggerfall" passes over "Daggerfall Bluffs" at 3 and gives 17.
    for (std::size_t k = 0; k < RegionNames.size(); ++k)
        if (RegionNames[k] == name)
            return k;
    return std::nullopt;
}

const NameTables& StandardNameTables()
{
    // A local static is built on the first call, once even if several threads arrive together. The
    // lambda allows the object to be filled before it becomes const.
    static const NameTables tables = [] {
        NameTables t;
        t.FillAll();
        return t;
    }();
    return tables;
}

} // namespace kelvar
