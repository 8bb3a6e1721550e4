#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The programs users print with, on plates and signs in two colours, standing and mounted:
# admesh finds nothing to fix in either part; PrusaSlicer reads every 3MF as manifold with the
# facets written and, placed by its build transform, the size the status line gives lying on the
# bed; it slices the two-colour flat plate with its filament change at the first layer above the
# plate's top, and the upright door sign upright; CuraEngine slices the standing plates.
# Usage: print_check.sh VELTRANE-CLI [admesh|prusa-slicer|cura-engine]
set -euo pipefail
cli=$1
program=${2:-prusa-slicer}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

fail() {
  echo "$*"
  exit 1
}

# The value of `key = value` in PrusaSlicer's --info report.
value() { sed -nE "s/^$1 = *(.*)$/\1/p" <<<"$2" | head -1; }
# Whether two numbers differ by less than `tolerance`.
near() { awk -v a="$1" -v b="$2" -v t="$3" 'BEGIN { exit !(a - b < t && b - a < t) }'; }

# Builds a model: its status lines in $status, its size on the bed ("W H D") in $size and its
# facets in $facets.
build() {
  local file=$1
  shift
  status=$("$cli" -o "$dir/$file" "$@" 2>&1) || fail "$file: veltrane-cli failed: $status"
  facets=$(sed -nE 's/^(Solid plate|Sign) .*, ([0-9]+) facets[.;].*$/\2/p' <<<"$status")
  size=$(sed -nE 's/^(Solid plate|Sign) ([0-9.]+) x ([0-9.]+) x ([0-9.]+) mm,.*/\2 \3 \4/p' <<<"$status")
  [[ -n $facets && -n $size ]] || fail "$file: no size or facet count in: $status"
}

check_admesh() {
  command -v admesh >/dev/null || { echo "admesh is not installed (tools/install-deps --test)"; exit 77; }
  local name part report line
  for name in upright tilted; do
    build "$name.stl" --solid --orient "$name" --screw-holes M3 --base 3 --magnets 6x2 "Hello 12"
    report=$(admesh "$dir/$name.stl")
    grep -Eq "^Number of parts *: +1( |$)" <<<"$report" || fail "$name: admesh finds more than one part: $report"
    for line in "Edges fixed *: +0" "Facets removed *: +0" "Facets added *: +0" "Facets reversed *: +0" \
                "Backwards edges *: +0" "Degenerate facets *: +0"; do
      grep -Eq "^${line}( |$)" <<<"$report" || fail "$name: admesh does not report \"$line\": $report"
    done
    echo "$name: 1 part, nothing fixed"
  done
  build door.stl --sign --colors black,white --orient upright --screw-holes M3 "Room 101"
  for part in plate raised; do
    report=$(admesh "$dir/door-$part.stl")
    for line in "Edges fixed *: +0" "Facets removed *: +0" "Facets added *: +0" "Facets reversed *: +0" \
                "Backwards edges *: +0" "Degenerate facets *: +0" "Total disconnected facets *: +0 +0"; do
      grep -Eq "^${line}( |$)" <<<"$report" || fail "door-$part: admesh does not report \"$line\": $report"
    done
    echo "door-$part: $(grep -E 'Number of parts' <<<"$report" | tr -s ' '), nothing fixed"
  done
}

# PrusaSlicer's report on a 3MF, and on the same model exported with its build transform applied.
check_on_bed() {
  local name=$1 parts=$2
  local report placed
  report=$(prusa-slicer --info "$dir/$name" 2>/dev/null)
  [[ $(value manifold "$report") == yes ]] || fail "$name: PrusaSlicer reports it not manifold: $report"
  [[ $(value number_of_facets "$report") == "$facets" ]] || fail "$name: not $facets facets: $report"
  if [[ $parts == 1 ]]; then
    [[ $(value number_of_parts "$report") == 1 ]] || fail "$name: not one part: $report"
  else
    (($(value number_of_parts "$report") >= 2)) || fail "$name: the raised part is not apart: $report"
  fi
  prusa-slicer --export-stl -o "$dir/placed.stl" "$dir/$name" >/dev/null 2>&1
  placed=$(prusa-slicer --info "$dir/placed.stl" 2>/dev/null)
  near "$(value min_z "$placed")" 0 0.001 || fail "$name: not on the bed: $placed"
  local -a sizes=($size)
  local axis got
  for axis in 0 1 2; do
    got=$(value "size_$(tr 012 xyz <<<"$axis")" "$placed")
    near "$got" "${sizes[$axis]}" 0.011 || fail "$name: $got on the bed instead of ${sizes[$axis]}: $placed"
  done
  echo "$name: manifold, $facets facets, $(value number_of_parts "$report") shells, $size mm on the bed"
}

# The layer (its ;Z: height) at whose start the G-code changes filament, once; "none" for none.
colour_change_layer() {
  local changes
  changes=$(grep -c '^M600' "$1" || true)
  ((changes <= 1)) || fail "$1: $changes filament changes"
  ((changes == 1)) || { echo none; return; }
  awk '/^;Z:/ { z = substr($0, 4) } /^M600/ { print z; exit }' "$1"
}

check_prusa_slicer() {
  command -v prusa-slicer >/dev/null || { echo "PrusaSlicer is not installed (tools/install-deps --test)"; exit 77; }
  local orient colours
  for orient in flat upright tilted; do
    for colours in one two; do
      local args=(--solid --orient "$orient" --screw-holes M3 "Hello 12")
      [[ $colours == two ]] && args=(--colors navy,white "${args[@]}")
      build "$orient-$colours.3mf" "${args[@]}"
      check_on_bed "$orient-$colours.3mf" "$([[ $colours == one ]] && echo 1 || echo 2)"
    done
  done
  build sign-tilted.3mf --sign --orient tilted --base 3 --magnets 6x2 "Exit"
  check_on_bed sign-tilted.3mf 1

  # The filament change: before the first layer above the plate's 2 mm, whatever the layers.
  build flat.3mf --solid --colors black,white "Hello 12"
  local first layer expected got
  for first_layer in "0.2 0.2 2.2" "0.3 0.2 2.1" "0.2 0.15 2.15"; do
    read -r first layer expected <<<"$first_layer"
    prusa-slicer --export-gcode --first-layer-height "$first" --layer-height "$layer" -o "$dir/flat.gcode" \
      "$dir/flat.3mf" >/dev/null 2>&1 || fail "flat.3mf: PrusaSlicer cannot slice it"
    got=$(colour_change_layer "$dir/flat.gcode")
    [[ $got == "$expected" ]] || fail "flat.3mf: filament change at the layer of z $got, not $expected ($first/$layer)"
    echo "flat.3mf: layers of $layer mm from $first: filament change at the layer printed at z $got"
  done

  # The door sign of the README, in two colours, standing on its foot with two screw holes.
  build door.3mf --sign --colors black,white --orient upright --screw-holes M3 --table en-ueb-g2.ctb "Room 101"
  check_on_bed door.3mf 2
  prusa-slicer --export-gcode -o "$dir/door.gcode" "$dir/door.3mf" >/dev/null 2>&1 || fail "door.3mf: no G-code"
  local top height
  top=$(awk '/^;Z:/ { z = substr($0, 4) } END { print z }' "$dir/door.gcode")
  height=$(cut -d' ' -f3 <<<"$size")
  awk -v a="$top" -v b="$height" 'BEGIN { exit !(a >= b - 0.5 && a <= b + 0.5) }' ||
    fail "door.3mf: sliced up to z $top, not standing $height mm high"
  [[ $(colour_change_layer "$dir/door.gcode") == none ]] || fail "door.3mf: a filament change standing"
  echo "door.3mf: sliced standing, $height mm high, last layer at z $top"
}

# Cura's printer definitions: where Cura installs them, else where tools/install-deps --test
# unpacks them from Cura's package (the engine alone comes without them).
cura_definitions() {
  local folder
  for folder in "${VELTRANE_CURA_DEFINITIONS:-}" /usr/share/cura/resources/definitions \
                /var/cache/veltrane/cura/usr/share/cura/resources/definitions; do
    [[ -n $folder && -f $folder/fdmprinter.def.json && -f $folder/fdmextruder.def.json ]] && { echo "$folder"; return; }
  done
}

check_cura_engine() {
  command -v CuraEngine >/dev/null || { echo "CuraEngine is not installed (tools/install-deps --test)"; exit 77; }
  local definitions
  definitions=$(cura_definitions)
  [[ -n $definitions ]] || { echo "Cura's printer definitions are missing (tools/install-deps --test)"; exit 77; }
  local name log layers height
  for name in upright tilted; do
    build "$name.stl" --solid --orient "$name" --screw-holes M3 "Hello 12"
    if ! log=$(CuraEngine slice -j "$definitions/fdmprinter.def.json" -s layer_height=0.1 \
                 -e0 -j "$definitions/fdmextruder.def.json" -l "$dir/$name.stl" -o "$dir/$name.gcode" 2>&1); then
      fail "$name.stl: CuraEngine failed: $(grep -F '[ERROR]' <<<"$log" | head -5)"
    fi
    ! grep -qF '[ERROR]' <<<"$log" || fail "$name.stl: CuraEngine reports: $(grep -F '[ERROR]' <<<"$log" | head -5)"
    layers=$(sed -nE 's/^;LAYER_COUNT:([0-9]+)/\1/p' "$dir/$name.gcode" | head -1)
    height=$(cut -d' ' -f3 <<<"$size")
    awk -v n="$layers" -v h="$height" 'BEGIN { exit !(n * 0.1 >= h - 0.3 && n * 0.1 <= h + 0.3) }' ||
      fail "$name.stl: CuraEngine printed $layers layers of 0.1 mm for a plate $height mm high"
    echo "$name.stl: CuraEngine slices it in $layers layers, $height mm high"
  done
}

case $program in
  admesh) check_admesh ;;
  prusa-slicer) check_prusa_slicer ;;
  cura-engine) check_cura_engine ;;
  *) fail "unknown program $program" ;;
esac
