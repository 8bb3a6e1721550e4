#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Whole-program run: veltrane-cli converting and exporting a 1000-cell text, timed with its peak
# memory. Usage: bench/whole_program.sh [BUILD_DIR]
set -euo pipefail
build=${1:-build}
cli=$build/bin/veltrane-cli
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# 1000 cells: "Braille tag 42, room B. " gives 28 cells a repeat (capitals and digits add a sign),
# 35 repeats 980, and "Braille tag 42, r" the last 20.
text="$(printf 'Braille tag 42, room B. %.0s' $(seq 35))Braille tag 42, r"

for run in 1 2 3; do
  /usr/bin/time -f "run $run: %e s wall, %M KB peak" "$cli" -q -o "$out/plate.stl" "$text"
done
ls -l "$out/plate.stl" | awk '{printf "STL: %.1f MB\n", $5 / 1048576}'
"$cli" -o /dev/null "$text" 2>&1 | head -1
