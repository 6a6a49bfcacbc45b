#!/usr/bin/env bash
# horalog-export against `timew export` and against its floor, side by side, on the same
# number of intervals (200,000 by default):
#   - horalog-export (JSON and CSV) on a heavy data file from tools/make-heavy-datafile.mjs;
#   - `timew export` on a Timewarrior database of as many intervals, its month files written
#     directly in Timewarrior's text format ("inc 20160101T090000Z - 20160101T093000Z # tag");
#   - export_floor (bench/ExportFloor.cpp): pugixml parsing the same data file, walking every
#     element and writing as many bytes as the export did, nothing else.
# Prints the best of RUNS wall-clock times of each and the ratios export/timew and
# export/floor. Run by hand; it is not part of scripts/test (scripts/setup installs
# Timewarrior all the same).
#
#   bench/export-vs-timew.sh [BUILD_DIR] [RUNS]     (defaults: build, 5; an optimised build)
#
# BUILD_DIR must hold bin/horalog-export and bin/export_floor:
#   cmake --build build --target horalog-export export_floor
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-5}
tasks=2000 counts=100  # 200,000 intervals
export_bin=$build/bin/horalog-export floor_bin=$build/bin/export_floor
for program in "$export_bin" "$floor_bin"; do
  [ -x "$program" ] || { echo "export-vs-timew: $program is missing; build it first" >&2; exit 2; }
done
command -v timew >/dev/null || { echo "export-vs-timew: timew is missing (apt-get install timewarrior)" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/horalog-export-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
data=$work/Horalog.xml
node tools/make-heavy-datafile.mjs "$data" --tasks $tasks --counts $counts --end 2026-03-09 >&2

# The same number of intervals for Timewarrior: 25 minutes each, every half hour from
# 2010-01-01 on, each tagged with its task and category, one file per month.
export TIMEWARRIORDB=$work/timew
mkdir -p "$TIMEWARRIORDB/data"
: >"$TIMEWARRIORDB/timewarrior.cfg"
node - "$TIMEWARRIORDB/data" $((tasks * counts)) <<'NODE'
const { writeFileSync } = require('node:fs');
const [folder, total] = [process.argv[2], Number(process.argv[3])];
const stamp = (ms) => new Date(ms).toISOString().replace(/[-:]/g, '').replace(/\.\d+/, '');
const files = new Map();
const begin = Date.UTC(2010, 0, 1, 0, 0, 0);
for (let i = 0; i < total; i++) {
  const start = begin + i * 1800000;
  const month = new Date(start).toISOString().slice(0, 7);
  const line = `inc ${stamp(start)} - ${stamp(start + 1500000)} # "Task ${i % 2000}" category${i % 20}\n`;
  if (!files.has(month)) files.set(month, []);
  files.get(month).push(line);
}
for (const [month, lines] of files) writeFileSync(`${folder}/${month}.data`, lines.join(''));
NODE
[ "$(timew export | grep -c '"start"')" -eq $((tasks * counts)) ] ||
  { echo "export-vs-timew: Timewarrior does not see $((tasks * counts)) intervals" >&2; exit 1; }

# Best wall-clock seconds of $runs runs of the command, its output thrown away.
best() {
  local best_ns= start end
  for ((run = 0; run < runs; run++)); do
    start=$(date +%s%N)
    "$@" >/dev/null
    end=$(date +%s%N)
    if [ -z "$best_ns" ] || ((end - start < best_ns)); then best_ns=$((end - start)); fi
  done
  awk -v ns="$best_ns" 'BEGIN { printf "%.3f", ns / 1e9 }'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a / b }'; }

now="2026-03-10 09:00:00"
json_bytes=$("$export_bin" --now "$now" "$data" | wc -c)
csv_bytes=$("$export_bin" --csv --now "$now" "$data" | wc -c)
timew_bytes=$(timew export | wc -c)
export_json=$(best "$export_bin" --now "$now" "$data")
export_csv=$(best "$export_bin" --csv --now "$now" "$data")
floor_json=$(best "$floor_bin" "$data" "$json_bytes")
floor_csv=$(best "$floor_bin" "$data" "$csv_bytes")
timew_time=$(best timew export)

echo "$((tasks * counts)) intervals, best of $runs runs"
printf '%-28s %8s s  %10s bytes\n' "horalog-export (JSON)" "$export_json" "$json_bytes" \
  "horalog-export --csv" "$export_csv" "$csv_bytes" \
  "timew export" "$timew_time" "$timew_bytes" \
  "floor (JSON's bytes)" "$floor_json" "$json_bytes" \
  "floor (CSV's bytes)" "$floor_csv" "$csv_bytes"
echo "export/timew:  JSON $(ratio "$export_json" "$timew_time")  CSV $(ratio "$export_csv" "$timew_time")  (goal <= 0.10)"
echo "export/floor:  JSON $(ratio "$export_json" "$floor_json")  CSV $(ratio "$export_csv" "$floor_csv")  (goal <= 1.5)"
