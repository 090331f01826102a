#!/usr/bin/env bash
# How long quillora-cli takes as a whole process, start-up included: --version, which is
# nearly all start-up, and export of the shipped catalogue to /dev/null. hyperfine
# (Debian's) times them; BM_ExportCatalogue in quillora-bench measures the export alone.
# Usage: bench/cli_start.sh [BUILD_DIR] [RUNS PER ROUND]
# BEFORE=path/to/quillora-cli measures another build beside it, in turn first and second.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build/release}")
runs=${2:-100}
cli="$build/src/cli/quillora-cli"
[ -x "$cli" ] || { echo "missing $cli: build first (make build)" >&2; exit 1; }
names=(now)
programs=("$cli")
if [ -n "${BEFORE:-}" ]; then
    names+=(before)
    programs+=("$(realpath "$BEFORE")")
fi

cd data
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
rounds=4
for r in $(seq "$rounds"); do
    commands=()
    for i in "${!programs[@]}"; do
        commands+=(-n "${names[i]} --version" "${programs[i]} --version"
                   -n "${names[i]} export" "${programs[i]} export")
    done
    if [ $((r % 2)) -eq 0 ] && [ ${#programs[@]} -gt 1 ]; then
        commands=("${commands[@]:6}" "${commands[@]:0:6}")
    fi
    hyperfine -N --warmup 10 --runs "$runs" --style none --output=null \
        --export-json "$tmp/round-$r.json" "${commands[@]}" >/dev/null
done

python3 - "$tmp" <<'PY'
import glob, json, statistics, sys
times = {}
for path in sorted(glob.glob(sys.argv[1] + "/round-*.json")):
    for r in json.load(open(path))["results"]:
        times.setdefault(r["command"], []).extend(r["times"])
for name in sorted(times):
    t = sorted(times[name])
    print(f"{name:17} median {statistics.median(t) * 1000:5.1f} ms, "
          f"min {t[0] * 1000:5.1f} ms, 90th percentile {t[int(len(t) * 0.9)] * 1000:5.1f} ms "
          f"({len(t)} runs)")
PY
