/*
 * Puts a ValueMeaning or a SetChoice into translated words. Facts gathers the statements that
 * MeaningLine and MeaningToolTip share; those two put the warning in front and differ in how they
 * join the parts. Captions from the rules are looked up in the "GameRules" context, sentences
 * built here in "MeaningText".
 */
#include "models/MeaningText.h"

#include <QCoreApplication>
#include <QStringList>

namespace kelvar {

namespace {

// The mark before a warning, also on the row the warning is about.
const QString kWarningMark = QStringLiteral("\u26a0");

// A region needs Legal set and other areas need Reaction, since each is dereferenced without a
// test.
QStringList Facts(const ValueMeaning& m)
{
    QStringList facts;
    if (m.Where == Area::Regions) {
        QString law = RuleText(m.Legal->Caption);
        // The free band is named without a percentage. In the pattern, the lone % after %2 is no
        // marker and stays as a percent sign.
        if (m.Legal->Band != LegalBand::Free)
            law = QCoreApplication::translate("MeaningText", "%1 (%2 % a game minute)")
                      .arg(law)
                      .arg(kGuardsChancePercent);
        facts << law;
        if (m.BanishmentPercent > 0)
            facts << QCoreApplication::translate("MeaningText", "a guilty verdict banishes: %1 %")
                         .arg(m.BanishmentPercent);
        return facts;
    }
    facts << QCoreApplication::translate("MeaningText", "%1: %2")
                 .arg(RuleText(m.Reaction->Caption), RuleText(m.Reaction->Effect));
    // A guild's own line goes before the temple remark, so a meaning never gets both.
    if (m.Guild) {
        const GuildRules& guild = Guild(*m.Guild);
        // This tests whether a rank is present, not its number: rank 0 still shows its title. The
        // rank must be a valid index into RankTitles.
        if (m.Rank)
            facts << QCoreApplication::translate("MeaningText", "%1: rank %2, %3")
                         .arg(RuleText(guild.Caption))
                         .arg(*m.Rank)
                         .arg(RuleText(guild.RankTitles[static_cast<std::size_t>(*m.Rank)]));
        else
            facts << QCoreApplication::translate("MeaningText", "%1: expels the player").arg(RuleText(guild.Caption));
    } else if (m.RanksFollowGod) {
        facts << QCoreApplication::translate("MeaningText", "the temple's ranks follow its god's reputation");
    }
    return facts;
}

} // namespace

QString RuleText(const char* english) { return QCoreApplication::translate("GameRules", english); }

QString ReadAsWarning(const ValueMeaning& m)
{
    switch (m.Read.When) {
    case ReadAsWhen::AtLoad:
        return QCoreApplication::translate("MeaningText", "the game reads this as %1").arg(m.Read.Value);
    case ReadAsWhen::NextChange:
        return QCoreApplication::translate("MeaningText", "the game makes this %1 at its next change").arg(m.Read.Value);
    default:
        return {};
    }
}

QString MeaningLine(const ValueMeaning& m)
{
    QStringList parts;
    // The test keeps a bare mark from appearing before an empty warning. A value read as 100 at
    // load starts the line with the mark and "the game reads this as 100".
    if (m.Warns())
        parts << kWarningMark + QLatin1Char(' ') + ReadAsWarning(m);
    parts << Facts(m);
    return parts.join(QCoreApplication::translate("MeaningText", "; ", "between the facts of one line"));
}

QString MeaningToolTip(const ValueMeaning& m)
{
    QStringList lines;
    if (m.Warns())
        lines << kWarningMark + QLatin1Char(' ') + ReadAsWarning(m);
    lines << Facts(m);
    return lines.join(QLatin1Char('\n'));
}

QString SetChoiceText(const SetChoice& choice)
{
    // RankNumber is read for a rank only; other choices show just caption and value.
    if (choice.What == SetChoice::Rank)
        return QCoreApplication::translate("MeaningText", "Rank %1, %2 (%3)")
            .arg(choice.RankNumber)
            .arg(RuleText(choice.Caption))
            .arg(choice.Value);
    return QCoreApplication::translate("MeaningText", "%1 (%2)").arg(RuleText(choice.Caption)).arg(choice.Value);
}

} // namespace kelvar
