// The player's legal record beside the regions' reputation: each region's severe punishments and
// the crime the player is being pursued for, with the game's own numbers and names for them.
// Both kinds of save hold the same numbers: the DOS game's SAVEVARS.DAT as bytes, the modern
// engine's SaveData.txt as whole numbers (the punishments) and as its crime enumeration (the
// crime). docs/legal-record.md says what each value does in the game and where that is read.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kelvar {

// PlayerEntity.RegionDataRecord.SeverePunishmentFlags (PlayerEntity.cs): "1 = player was
// banished from region, 2 = player was sent to dungeon for execution by region"; set by the
// court (DaggerfallCourtWindow.cs: |= 1 for a banishment, |= 2 for an execution). A region that
// banished the player sends guards after them (PlayerEntity.cs: 10 % each game minute there).
inline constexpr std::uint8_t kBanished = 1;
inline constexpr std::uint8_t kSentencedToDeath = 2;
// The field is a byte in both kinds of save (SaveVars.cs reads it with ReadByte).
inline constexpr int kMaximumPunishment = 255;

// PlayerEntity.Crimes (PlayerEntity.cs), None = 0 to LoanDefault = 15. The DOS game's byte is the
// same number (StartGameBehaviour.cs casts SaveVars.CrimeCommitted to the enumeration).
inline constexpr int kCrimeCount = 16;
inline constexpr int kMaximumCrime = 255;

// The enumeration's member names, as the modern engine's serializer writes the field.
inline constexpr std::array<std::string_view, kCrimeCount> kCrimeEnumNames { "None", "Attempted_Breaking_And_Entering",
    "Trespassing", "Breaking_And_Entering", "Assault", "Murder", "Tax_Evasion", "Criminal_Conspiracy", "Vagrancy",
    "Smuggling", "Piracy", "High_Treason", "Pickpocketing", "Theft", "Treason", "LoanDefault" };

// The name the game gives each crime (Internal_Strings.csv of the engine's text, keyed by the
// member's name; its key for LoanDefault is Loan_Default), with "none" for None.
#define KELVAR_CRIME_NOOP(text) text
inline constexpr std::array<const char*, kCrimeCount> kCrimeNames { KELVAR_CRIME_NOOP("none"),
    KELVAR_CRIME_NOOP("Attempted Breaking and Entering"), KELVAR_CRIME_NOOP("Trespassing"),
    KELVAR_CRIME_NOOP("Breaking and Entering"), KELVAR_CRIME_NOOP("Assault"), KELVAR_CRIME_NOOP("Murder"),
    KELVAR_CRIME_NOOP("Tax Evasion"), KELVAR_CRIME_NOOP("Criminal Conspiracy"), KELVAR_CRIME_NOOP("Vagrancy"),
    KELVAR_CRIME_NOOP("Smuggling"), KELVAR_CRIME_NOOP("Piracy"), KELVAR_CRIME_NOOP("High Treason"),
    KELVAR_CRIME_NOOP("Pickpocketing"), KELVAR_CRIME_NOOP("Theft"), KELVAR_CRIME_NOOP("Treason"),
    KELVAR_CRIME_NOOP("Loan Default") };
#undef KELVAR_CRIME_NOOP

// The words of the punishment column, in English (the window translates them under the context
// "LegalRecord").
inline constexpr const char* kBanishedText = "banished";
inline constexpr const char* kSentencedText = "sentenced to death";

// "banished", "sentenced to death", both joined by ", ", or empty when neither bit is set; the
// other bits of the byte, which the game never sets, add "flags N" for the whole byte.
std::string PunishmentText(int flags);

// The crime's name: kCrimeNames, or "crime N" for a number the game does not know.
std::string CrimeText(int crime);

// The number of a crime named by the user: its number ("7"), its name as the game gives it
// ("Criminal Conspiracy", any letter case) or as the enumeration spells it ("Criminal_Conspiracy",
// "LoanDefault"), or "none". nullopt for anything else.
std::optional<int> ParseCrime(std::string_view text);

// The number of an enumeration member's name as the engine's serializer writes it (exact).
std::optional<int> CrimeOfEnumName(std::string_view name);

// The punishment byte a user named: a number 0..255, or words joined by "," or "+": "banished",
// "sentenced to death" (or "death"), "none" (or an empty text) for 0.
std::optional<int> ParsePunishment(std::string_view text);

} // namespace kelvar
