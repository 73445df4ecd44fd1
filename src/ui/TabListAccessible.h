// What a screen reader hears of a tab strip: Qt names a tab bar after its chosen tab, so the
// page tabs and the slot tabs would both sound like one of their tabs. A tab bar given an
// accessible name of its own is announced by that name, as a page tab list whose tabs are
// named by their captions, chosen and pressed as before.
#pragma once

namespace kelvar {

// Once per program, before any accessible interface of a named tab bar is asked for.
void InstallTabListAccessibility();

} // namespace kelvar
