/*
 * Sorts a signed reputation into a standing word and an icon number by testing strict bounds from
 * the outermost inward, so the first match decides.
 */
#include "core/Standing.h"

namespace kelvar {

std::string LegalStatus(std::int16_t reputation)
{
    const int r = reputation;
    // The bounds themselves fall inward: 80 is "esteemed" and -80 is "pond scum".
    if (r > 80)
        return "revered";
    if (r > 60)
        return "esteemed";
    if (r > 40)
        return "honored";
    if (r > 20)
        return "admired";
    if (r > 10)
        return "respected";
    if (r > 0)
        return "dependable";
    if (r == 0)
        return "common citizen";
    if (r < -80)
        return "hated";
    if (r < -60)
        return "pond scum";
    if (r < -40)
        return "villain";
    if (r < -20)
        return "criminal";
    if (r < -10)
        return "scoundrel";
    return "undependable";
}

std::int16_t IconIndex(std::int16_t reputation)
{
    if (reputation > 0)
        return 2;
    if (reputation == 0)
        return 1;
    return 3;
}

} // namespace kelvar
