#!/usr/bin/env bash
# Builds the libFuzzer targets in a build folder of their own (clang-14, ASan + UBSan) and runs
# each for a bounded time on its seed corpus. Exits non-zero when any target finds anything:
# a crash, a failed property, a sanitizer report, a leak, a hang or a memory blow-up.
#
# Usage: tools/run-fuzzers.sh <build-dir> <seconds-per-target> [target ...]
#   targets are the names after fuzz_ (savevars_image, table_loaders, ...); default all.
# Findings are kept as <build-dir>/fuzz/findings/<target>-*, each target's log as
# <build-dir>/fuzz/logs/<target>.log; inputs that reach new code are added to the corpus in
# <build-dir>/fuzz/corpus/<target>, so later runs start from where earlier ones got.
set -euo pipefail

if [[ $# -lt 2 ]]; then
    echo "usage: $0 <build-dir> <seconds-per-target> [target ...]" >&2
    exit 2
fi
source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=$1
seconds=$2
shift 2
all_targets=(savevars_image table_loaders number_text game_folder_config first_line cp1252 game_portraits unity_reader save_tree)
targets=("${@:-${all_targets[@]}}")

# Two runs on one build folder would relink a target under the other's feet.
mkdir -p "$build_dir"
exec 9>"$build_dir/.run-fuzzers.lock"
if ! flock -n 9; then
    echo "run-fuzzers: waiting for another run on $build_dir" >&2
    flock 9
fi

if [[ ! -f "$build_dir/CMakeCache.txt" ]]; then
    generator=()
    command -v ninja >/dev/null && generator=(-G Ninja)
    CC=${CC:-clang-14} CXX=${CXX:-clang++-14} cmake -S "$source_dir" -B "$build_dir" "${generator[@]}" \
        -DKELVAR_BUILD_FUZZ=ON -DKELVAR_BUILD_TESTS=OFF -DKELVAR_BUILD_BENCH=OFF >/dev/null
fi
cmake --build "$build_dir" --target kelvar_fuzz -j "${KELVAR_FUZZ_JOBS:-$(nproc)}"

fuzz_dir=$build_dir/fuzz
mkdir -p "$fuzz_dir/findings" "$fuzz_dir/logs"
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}

passed=0
failed=0
for target in "${targets[@]}"; do
    program=$fuzz_dir/fuzz_$target
    if [[ ! -x "$program" ]]; then
        echo "run-fuzzers: no fuzz target '$target'" >&2
        failed=$((failed + 1))
        continue
    fi
    options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
        -artifact_prefix="$fuzz_dir/findings/$target-")
    # A Savevars.dat is 39768 bytes; most others read texts.
    case $target in
    savevars_image | table_loaders) options+=(-max_len=48000) ;;
    # A palette and a few 4096-byte pictures.
    game_portraits) options+=(-max_len=20000) ;;
    # A modern save's FactionData.txt of a few factions, or a SaveData.txt's region list.
    unity_reader) options+=(-max_len=32768) ;;
    # A SAVETREE.DAT of a few records, or a SaveData.txt's guild list.
    save_tree) options+=(-max_len=8192) ;;
    *) options+=(-max_len=4096) ;;
    esac
    [[ -f "$source_dir/fuzz/$target.dict" ]] && options+=(-dict="$source_dir/fuzz/$target.dict")
    log=$fuzz_dir/logs/$target.log
    if "$program" "${options[@]}" "$fuzz_dir/corpus/$target" >"$log" 2>&1; then
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
        echo "fuzz_$target: clean after ${runs:-?} inputs in ${seconds} s"
        passed=$((passed + 1))
    else
        echo "fuzz_$target: FINDING (log $log)"
        grep -v -E '^#[0-9]+[[:space:]]+(NEW|REDUCE|pulse|INITED|RELOAD)' "$log" | tail -n 60
        failed=$((failed + 1))
    fi
done
echo "fuzzers: $passed passed, $failed failed"
[[ $failed -eq 0 ]]
