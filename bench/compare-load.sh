#!/bin/sh
# The slot load and the faction sorts of two builds side by side in one run:
#     bench/compare-load.sh BEFORE_BUILD AFTER_BUILD [ROUNDS]
# Each build runs its own bench_editor. The builds take turns benchmark by benchmark, the first
# of each pair changing from round to round, so that both meet the same load of this shared
# machine; prints each benchmark's median wall and CPU time over every repetition of every
# round, and after/before.
set -eu
before="$1/bench/bench_editor"
after="$2/bench/bench_editor"
rounds="${3:-6}"
# The sorts by "Faction", "Reputation" and "Id"; a build whose columns count from 1 (as before
# 36f836c) has them one number higher. The results are paired by the caption in their labels.
benchmarks='BM_SlotLoad/0 BM_SlotLoad/1 BM_SlotLoadFreshWindow BM_SortFactionsByColumn/0 BM_SortFactionsByColumn/1
BM_SortFactionsByColumn/10 BM_SortFactionsFirstClick/0 BM_SortFactionsFirstClick/1 BM_SortFactionsFirstClick/10'
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

run() { # side benchmark
    eval prog=\$$1
    name="$2"
    case "$name" in
    BM_SortFactions*)
        if [ -z "$("$prog" --benchmark_list_tests --benchmark_filter='^BM_SortFactionsByColumn/0$' 2>/dev/null)" ]; then
            name="${name%/*}/$((${name##*/} + 1))"
        fi
        ;;
    esac
    # A fresh window is built for each iteration outside the timing; a shorter minimum keeps its
    # run to seconds instead of minutes.
    case "$2" in
    BM_SlotLoadFreshWindow) minimum=0.05 ;;
    *) minimum=0.3 ;;
    esac
    "$prog" --benchmark_filter="^$name\$" --benchmark_repetitions=3 --benchmark_min_time="$minimum" \
        --benchmark_format=csv 2>/dev/null | grep '^"BM_' | grep -v '_\(mean\|median\|stddev\|cv\)"' >> "$out/$1.csv"
}

i=0
while [ "$i" -lt "$rounds" ]; do
    for benchmark in $benchmarks; do
        if [ $((i % 2)) -eq 0 ]; then
            run before "$benchmark"
            run after "$benchmark"
        else
            run after "$benchmark"
            run before "$benchmark"
        fi
    done
    i=$((i + 1))
done
python3 - "$out" "$rounds" <<'PY'
import csv, statistics, sys
out, rounds = sys.argv[1], sys.argv[2]
def medians(side):
    rows = {}
    for r in csv.reader(open(f"{out}/{side}.csv")):
        scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}[r[4]]
        family, label = r[0].strip('"').split("/")[0], r[7].strip('"')
        rows.setdefault(f"{family} ({label})", []).append((float(r[2]) * scale, float(r[3]) * scale))
    return {k: (statistics.median(v[0] for v in vs), statistics.median(v[1] for v in vs)) for k, vs in rows.items()}
b, a = medians("before"), medians("after")
print(f"{rounds} rounds, medians of every repetition, in microseconds")
print(f"{'benchmark (label)':62} {'before wall':>11} {'after wall':>10} {'ratio':>6} {'before cpu':>10} {'after cpu':>9} {'ratio':>6}")
for k in b:
    if k not in a:
        continue
    (bw, bc), (aw, ac) = b[k], a[k]
    print(f"{k:62} {bw:11.1f} {aw:10.1f} {aw/bw:6.2f} {bc:10.1f} {ac:9.1f} {ac/bc:6.2f}")
PY
