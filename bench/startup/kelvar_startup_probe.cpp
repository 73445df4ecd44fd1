// The shipped program's own main (compiled into this probe under another name), started with the
// first-frame watch in place: what a user waits for from launch to the painted window.
#include "FirstFrameHook.h"

int KelvarMain(int argc, char** argv);

int main(int argc, char** argv)
{
    kelvar::bench::WatchForFirstFrame();
    return KelvarMain(argc, argv);
}
