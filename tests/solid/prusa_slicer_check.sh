#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# PrusaSlicer's verdict on the models veltrane-cli builds whole (solid plates, or signs and the
# calibration card), as 3MF and as binary STL: one part, manifold, with the facets the CLI says
# it wrote and the same size. Usage: prusa_slicer_check.sh VELTRANE-CLI [solid|sign]
set -euo pipefail
cli=$1
set=${2:-solid}
if ! command -v prusa-slicer >/dev/null; then
  echo "PrusaSlicer is not installed (tools/install-deps --test installs it)"
  exit 77
fi
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

# The value of `key = value` in PrusaSlicer's --info report.
value() { sed -nE "s/^$1 = *(.*)$/\1/p" <<<"$2" | head -1; }

check() {
  local name=$1
  shift
  local status
  status=$("$cli" -o "$dir/$name" "$@" 2>&1)
  # "Solid plate 80.45 x 24.65 x 2.75 mm, 6698 facets.", "Sign 125.08 x 50.62 x 2.8 mm, 7598
  # facets; letters ...", "Calibration card ..."
  local model='^(Solid plate|Sign|Calibration card)'
  local facets size
  facets=$(sed -nE "s/$model .*, ([0-9]+) facets[.;].*\$/\2/p" <<<"$status")
  size=$(sed -nE "s/$model ([0-9.]+) x ([0-9.]+) x ([0-9.]+) mm,.*/\2 \3 \4/p" <<<"$status")
  [[ -n $facets && -n $size ]] || { echo "$name: no size or facet count in: $status"; exit 1; }
  local report
  report=$(prusa-slicer --info "$dir/$name" 2>/dev/null)
  local problems=()
  [[ $(value manifold "$report") == yes ]] || problems+=("not manifold")
  [[ $(value number_of_parts "$report") == 1 ]] || problems+=("not one part")
  [[ $(value number_of_facets "$report") == "$facets" ]] || problems+=("not $facets facets")
  local axis expected got
  local -a sizes=($size)
  for axis in 0 1 2; do
    expected=${sizes[$axis]}
    got=$(value "size_$(tr 012 xyz <<<"$axis")" "$report")
    awk -v a="$expected" -v b="$got" 'BEGIN { exit !(b - a < 0.01 && a - b < 0.01) }' ||
      problems+=("size $got instead of $expected")
  done
  if ((${#problems[@]})); then
    echo "$name: PrusaSlicer reports ${problems[*]}"
    echo "$report"
    exit 1
  fi
  echo "$name: 1 part, manifold, $facets facets, $size mm, volume $(value volume "$report") mm3"
}

if [[ $set == solid ]]; then
  check plain.3mf --solid "Hello World"
  check key-ring.3mf --solid --hole 5 --corner-radius 2 --corner-cut "Key ring"
  check upright.stl --solid --size marburg --dot-shape cone --cols 5 "Upright 123"
  check three-rows.3mf --solid --size nls --cols 8 "Three rows of nls braille"
else
  check door.3mf --sign --table en-ueb-g2.ctb --wrap words --cols 12 --print-text $'ROOM 101\nCONFERENCE' \
    $'Room 101\nConference'
  check exit.stl --sign --align center --hole 5 --corner-radius 3 --corner-cut $'Exit\nStairs'
  check key-tag.3mf --sign --letter-height 6 --size marburg --dot-shape cone "Key"
  check card.3mf --calibration
fi
