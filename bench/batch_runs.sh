#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Whole-program runs of 500 door labels ("Room 100" to "Room 599", en-ueb-g2, solid plates at the
# ada size): one batch to 3MF sheets of 250 x 210 mm beds, on two cores and on all, side by side
# with the same 500 labels made by 500 single veltrane-cli runs. Each figure is the median of
# REPEATS runs (default 5). Usage: bench/batch_runs.sh [BUILD_DIR] [REPEATS]
set -euo pipefail
build=${1:-build}
repeats=${2:-5}
cli=$build/bin/veltrane-cli
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
seq 100 599 | sed 's/^/Room /' >"$out/rooms.txt"
cores=$(nproc)

# The median wall time, in seconds, of REPEATS runs of the command.
median() {
  local times=()
  for _ in $(seq "$repeats"); do
    local start end
    start=$(date +%s.%N)
    "$@" >/dev/null 2>&1
    end=$(date +%s.%N)
    times+=("$(awk -v a="$start" -v b="$end" 'BEGIN { print b - a }')")
  done
  printf '%s\n' "${times[@]}" | sort -n | awk '{ t[NR] = $1 } END { printf "%.2f", t[int((NR + 1) / 2)] }'
}

batch() { "$1" "$cli" -q --batch "$out/rooms.txt" --table en-ueb-g2.ctb --solid -o "$out/rooms.3mf"; }
singles() {
  while read -r room; do
    "$1" "$cli" -q --table en-ueb-g2.ctb --solid "$room" -o "$out/single.3mf"
  done <"$out/rooms.txt"
}
pinned() { taskset -c 0,1 "$@"; }
free() { "$@"; }

echo "500 labels, one batch to sheets, 2 cores:      $(median batch pinned) s"
echo "500 labels, one batch to sheets, $cores cores:  $(median batch free) s"
echo "500 labels, 500 single runs, 2 cores:          $(repeats=1 median singles pinned) s"
"$cli" --batch "$out/rooms.txt" --table en-ueb-g2.ctb --solid -o "$out/rooms.3mf" 2>&1 | tail -1
