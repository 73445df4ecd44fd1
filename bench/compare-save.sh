#!/bin/sh
# The save benchmarks of two builds side by side in one run, alternating so that both meet the
# same disk and the same load: bench/compare-save.sh BEFORE_BUILD AFTER_BUILD [ROUNDS]
# Prints each benchmark's median wall and CPU time per build, and the ratio after/before.
set -eu
before="$1/bench/bench_save"
after="$2/bench/bench_save"
rounds="${3:-4}"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
i=0
while [ "$i" -lt "$rounds" ]; do
    for side in before after; do
        eval prog=\$$side
        "$prog" --benchmark_min_time=0.5 --benchmark_format=csv 2>/dev/null | grep '^"BM_' >> "$out/$side.csv"
    done
    i=$((i + 1))
done
python3 - "$out" <<'PY'
import csv, statistics, sys
out = sys.argv[1]
def medians(side):
    rows = {}
    for r in csv.reader(open(f"{out}/{side}.csv")):
        rows.setdefault(r[0], []).append((float(r[2]), float(r[3])))
    return {k: (statistics.median(v[0] for v in vs), statistics.median(v[1] for v in vs)) for k, vs in rows.items()}
b, a = medians("before"), medians("after")
print(f"{'benchmark':34} {'before wall':>12} {'after wall':>11} {'ratio':>6} {'before cpu':>11} {'after cpu':>10} {'ratio':>6}")
for k in b:
    (bw, bc), (aw, ac) = b[k], a[k]
    print(f"{k:34} {bw:10.0f}us {aw:9.0f}us {aw/bw:6.2f} {bc:9.0f}us {ac:8.0f}us {ac/bc:6.2f}")
PY
