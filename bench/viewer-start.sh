#!/usr/bin/env bash
# The statistics viewer from its start to the page's first figures, on ten years of data (the
# heavy data file: 2000 tasks, 200,000 intervals, 3650 daily records) beside a file of one task,
# which measures the web engine's own start; runs alternate, on a private Xvfb display.
#
#   bench/viewer-start.sh [BUILD_DIR] [RUNS]     (defaults: build, 5)
#
# Prints the median and best of each and their ratio. Run by hand; the viewer runs as root only
# with QTWEBENGINE_DISABLE_SANDBOX=1, which the script sets.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-5}
viewer=$build/bin/horalog-stats page=$build/bin/stats.html
[ -x "$viewer" ] && [ -f "$page" ] || { echo "viewer-start: build horalog-stats and stats_page in $build first" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/horalog-viewer-bench-XXXXXX")
display=:$((70 + RANDOM % 20))
Xvfb "$display" -screen 0 1280x900x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
sleep 1
mkdir -p "$work/heavy" "$work/small"
node tools/make-heavy-datafile.mjs "$work/heavy/Horalog.xml" >/dev/null
node tools/make-heavy-datafile.mjs "$work/small/Horalog.xml" --tasks 1 --counts 1 --days 1 >/dev/null

# Milliseconds from the viewer's start to its report of a page that has left its loading state.
one_start() {
  local out=$work/report.txt
  : >"$out"
  local start end
  start=$(date +%s%N)
  DISPLAY=$display QTWEBENGINE_DISABLE_SANDBOX=1 "$viewer" --report-state -- "$page" "$1" 0 0 1280 900 >"$out" 2>/dev/null &
  local pid=$!
  until grep -q '^page ' "$out"; do sleep 0.01; done
  end=$(date +%s%N)
  grep -q '^page ready' "$out" || { echo "viewer-start: $(cat "$out")" >&2; kill "$pid"; exit 1; }
  kill "$pid"; wait "$pid" 2>/dev/null || true
  echo $(((end - start) / 1000000))
}

heavy=() small=()
one_start "$work/small/Horalog.xml" >/dev/null  # warms the disk cache and the engine's files
for ((i = 0; i < runs; i++)); do
  small+=("$(one_start "$work/small/Horalog.xml")")
  heavy+=("$(one_start "$work/heavy/Horalog.xml")")
done
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
best() { printf '%s\n' "$@" | sort -n | head -1; }
echo "viewer start to the page's first figures, $runs runs each (ms), median and best:"
echo "  one task              $(median "${small[@]}")  $(best "${small[@]}")"
echo "  ten years             $(median "${heavy[@]}")  $(best "${heavy[@]}")"
awk -v h="$(median "${heavy[@]}")" -v s="$(median "${small[@]}")" 'BEGIN {printf "  ratio (medians)       %.2f   (goal <= 1.3)\n", h / s}'
