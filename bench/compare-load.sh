#!/bin/sh
# The slot load and the faction sorts of two builds side by side in one run, alternating so that
# both meet the same machine load: bench/compare-load.sh BEFORE_BUILD AFTER_BUILD [ROUNDS]
# Each round runs each build's own bench_editor (five repetitions each, the builds in turn); prints each
# benchmark's median wall and CPU time over every repetition of every round, and after/before.
set -eu
before="$1/bench/bench_editor"
after="$2/bench/bench_editor"
rounds="${3:-4}"
filter='^BM_SlotLoad/[01]$|^BM_SortFactionsByColumn/(1|2|11)$|^BM_SortFactionsFirstClick/'
# A fresh window is built for each of its iterations outside the timing; a shorter minimum keeps
# its run to seconds instead of minutes.
fresh='^BM_SlotLoadFreshWindow$'
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
i=0
while [ "$i" -lt "$rounds" ]; do
    for side in before after; do
        eval prog=\$$side
        {
            "$prog" --benchmark_filter="$filter" --benchmark_repetitions=5 --benchmark_format=csv 2>/dev/null
            "$prog" --benchmark_filter="$fresh" --benchmark_repetitions=5 --benchmark_min_time=0.05 \
                --benchmark_format=csv 2>/dev/null
        } | grep '^"BM_' | grep -v '_\(mean\|median\|stddev\|cv\)"' >> "$out/$side.csv"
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
        rows.setdefault(r[0].strip('"'), []).append((float(r[2]) * scale, float(r[3]) * scale))
    return {k: (statistics.median(v[0] for v in vs), statistics.median(v[1] for v in vs), len(vs))
            for k, vs in rows.items()}
b, a = medians("before"), medians("after")
print(f"{rounds} rounds, medians of every repetition, in microseconds")
print(f"{'benchmark':30} {'before wall':>11} {'after wall':>10} {'ratio':>6} {'before cpu':>10} {'after cpu':>9} {'ratio':>6}")
for k in b:
    if k not in a:
        continue
    (bw, bc, _), (aw, ac, _) = b[k], a[k]
    print(f"{k:30} {bw:11.1f} {aw:10.1f} {aw/bw:6.2f} {bc:10.1f} {ac:9.1f} {ac/bc:6.2f}")
PY
