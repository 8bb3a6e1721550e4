#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# PrusaSlicer's report on a sheet: each copy of each label one manifold part at its place on the
# bed, none outside it. Usage: prusa_slicer_sheet.sh VELTRANE-CLI
set -euo pipefail
cli=$1
if ! command -v prusa-slicer >/dev/null; then
  echo "PrusaSlicer is not installed (tools/install-deps --test installs it)"
  exit 77
fi
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

printf 'text,copies\nRoom 101,2\nExit,\nLift,\n' >"$dir/labels.csv"
"$cli" -q --batch "$dir/labels.csv" --table en-ueb-g2.ctb --solid --bed 250x210 -o "$dir/sheet.3mf"
report=$(prusa-slicer --info "$dir/sheet.3mf" 2>/dev/null)
echo "$report"
# One section for each label's copy at its place: the two of Room 101, Exit and Lift.
placed=$(grep -c '^\[sheet.3mf\]' <<<"$report")
[[ $placed == 4 ]] || { echo "PrusaSlicer reads $placed placed objects, not 4"; exit 1; }
[[ $(grep -c '^manifold = yes' <<<"$report") == 4 ]] || { echo "not every object manifold"; exit 1; }
[[ $(grep -c '^number_of_parts =  *1$' <<<"$report") == 4 ]] || { echo "not one part each"; exit 1; }
awk -F' = ' '
  /^min_[xy] =/ { if ($2 + 0 < -0.001) bad = bad " " $0 }
  /^max_x =/ { if ($2 + 0 > 250.001) bad = bad " " $0 }
  /^max_y =/ { if ($2 + 0 > 210.001) bad = bad " " $0 }
  /^min_z =/ { if ($2 + 0 > 0.001 || $2 + 0 < -0.001) bad = bad " " $0 }
  END { if (bad != "") { print "off the bed:" bad; exit 1 } }' <<<"$report"
echo "sheet: 4 placed copies of 3 labels, each one manifold part on the bed"
