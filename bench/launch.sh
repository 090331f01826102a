#!/usr/bin/env bash
# How long Quillora takes to its first shown window, and its peak memory by then, against
# a bare Qt Widgets window (bare_window.cpp), both offscreen and started from the shipped
# data folder. Both get the same preloaded library, which ends them at their first window.
# Usage: bench/launch.sh [BUILD_DIR] [RUNS PER ROUND]   (hyperfine, Debian's, times them)
# QUILLORA=path/to/quillora measures another build of the program against the same floor.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build/release}")
runs=${2:-10}
probe="$build/bench/libfirst-window-exit.so"
quillora=$(realpath "${QUILLORA:-$build/src/gui/quillora}")
bare="$build/bench/bare-window"
for f in "$probe" "$quillora" "$bare"; do
    [ -e "$f" ] || { echo "missing $f: build first (make build)" >&2; exit 1; }
done

export QT_QPA_PLATFORM=offscreen LD_PRELOAD="$probe"
cd data
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# The pair runs in rounds, in turn first and second, so that a change of the machine's
# load while it runs falls on both alike; the medians are taken over all rounds.
rounds=5
for r in $(seq "$rounds"); do
    if [ $((r % 2)) -eq 1 ]; then
        pair=(-n bare "$bare" -n quillora "$quillora")
    else
        pair=(-n quillora "$quillora" -n bare "$bare")
    fi
    hyperfine --shell=none --warmup 2 --runs "$runs" --style none \
        --export-json "$tmp/round-$r.json" "${pair[@]}" >/dev/null
done

peak() { # median VmHWM in KiB over the runs
    for _ in $(seq "$runs"); do "$1" 2>&1 >/dev/null | awk '/VmHWM/ {print $2}'; done |
        sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'
}
bare_kib=$(peak "$bare")
quil_kib=$(peak "$quillora")

python3 - "$tmp" "$bare_kib" "$quil_kib" <<'PY'
import glob, json, statistics, sys
times = {"bare": [], "quillora": []}
for path in glob.glob(sys.argv[1] + "/round-*.json"):
    for r in json.load(open(path))["results"]:
        times[r["command"]] += r["times"]
bare, quil = statistics.median(times["bare"]), statistics.median(times["quillora"])
bare_kib, quil_kib = int(sys.argv[2]), int(sys.argv[3])
print(f"time to first window, median of {len(times['bare'])} runs each: "
      f"bare {bare * 1000:.1f} ms, quillora {quil * 1000:.1f} ms, ratio {quil / bare:.3f}")
print(f"peak memory, median: bare {bare_kib / 1024:.1f} MiB, quillora {quil_kib / 1024:.1f} MiB, "
      f"ratio {quil_kib / bare_kib:.3f}")
PY
