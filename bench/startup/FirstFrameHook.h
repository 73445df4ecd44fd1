// Watches a Qt program from the inside without changing its code: installed before the program's
// main runs, it waits for the first frame of the first main window shown, then prints one line,
// "first-frame <VmHWM> <VmRSS> <RssAnon> <RssFile>" (kB), on standard output and quits the event
// loop (after KELVAR_PROBE_LINGER_MS milliseconds when that is set).
#pragma once

namespace kelvar::bench {

// Call before the program creates its application object; every application object the
// program creates afterwards is watched (a program may make a short-lived one first).
void WatchForFirstFrame();

} // namespace kelvar::bench
