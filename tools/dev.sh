#!/bin/sh
# Kelvar's one entry point for a fresh Debian 12 machine (run as root, or with sudo):
#   tools/dev.sh run    install what is missing, build, and start the editor on a sample game folder
#   tools/dev.sh test   install what is missing, build, and run every test
#   tools/dev.sh ci     the test run, the code's layout, then the tests built with AddressSanitizer and UBSan,
#                       then the fuzzers
# BUILD_DIR (default: build) and JOBS (default: the number of cores) may be set.
set -eu

here=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$here/build}
jobs=${JOBS:-$(nproc)}

packages="build-essential cmake ninja-build pkg-config qt6-base-dev libqt6svg6-dev libfluidsynth-dev
timgm6mb-soundfont libgif-dev libgtest-dev libbenchmark-dev fonts-dejavu-core
desktop-file-utils appstream man-db nlohmann-json3-dev libcli11-dev qt6-l10n-tools qt6-tools-dev
qt6-translations-l10n lintian hyperfine"
ci_packages="clang-14 libclang-rt-14-dev clang-format"

install_packages() {
    missing=""
    for p in $*; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
    done
    [ -z "$missing" ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "Missing packages:$missing; run as root or with sudo." >&2
        exit 1
    fi
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
}

configure_and_build() { # <build dir> [cmake options...]
    dir=$1
    shift
    cmake -S "$here" -B "$dir" -G Ninja "$@"
    cmake --build "$dir" -j "$jobs"
}

run_tests() { # <build dir>
    QT_QPA_PLATFORM=offscreen ctest --test-dir "$1" -j "$jobs" --output-on-failure --timeout 300
}

prepare_run_folder() {
    run="$build/run"
    sample="$run/SampleGame"
    if [ ! -d "$sample" ]; then
        "$build/tools/gamefolder/make_game_folder" "$sample"
    fi
    # First run: point the editor at the sample folder, the way it writes the file itself.
    if [ ! -f "$run/Kelvar.ini" ]; then
        printf 'Directory=%s' "$sample" > "$run/Kelvar.ini"
    fi
}

case "${1:-}" in
run)
    install_packages $packages
    configure_and_build "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
    prepare_run_folder
    cd "$build/run"
    if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-}" ]; then
        echo "No display found: start this from a desktop session (or set QT_QPA_PLATFORM)." >&2
        exit 1
    fi
    exec "$build/src/app/kelvar"
    ;;
test)
    install_packages $packages
    configure_and_build "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVAR_WERROR=ON
    run_tests "$build"
    ;;
ci)
    "$0" test
    install_packages $ci_packages
    "$here/tools/check-format.sh"
    configure_and_build "$build-sanitize" -DCMAKE_BUILD_TYPE=Debug -DKELVAR_SANITIZE=ON -DKELVAR_BUILD_BENCH=OFF -DKELVAR_WERROR=ON
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
    LSAN_OPTIONS=suppressions=$here/.ci/lsan.supp:print_suppressions=0 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        run_tests "$build-sanitize"
    if [ -x "$here/tools/run-fuzzers.sh" ]; then
        "$here/tools/run-fuzzers.sh" "$build-fuzz" "${FUZZ_SECONDS:-15}"
    fi
    ;;
*)
    sed -n '2,7p' "$0" | sed 's/^# \{0,1\}//'
    exit 2
    ;;
esac
