#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The programs users print with, on plates and signs in two colours, standing and mounted:
# admesh finds nothing to fix in either part; PrusaSlicer reads every 3MF as manifold with the
# facets written and, placed by its build transform, the size the status line gives lying on the
# bed; it slices the two-colour flat plate with its filament change at the first layer above the
# plate's top, and the upright door sign upright, its raised part on the second extruder in the
# layers it spans; CuraEngine slices the standing plates.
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
# facets in $facets. veltrane-cli is to end with $expect_status (0 unless set).
build() {
  local file=$1 code=0
  shift
  status=$("$cli" -o "$dir/$file" "$@" 2>&1) || code=$?
  ((code == ${expect_status:-0})) || fail "$file: veltrane-cli ended with $code: $status"
  [[ -s $dir/$file || -s $dir/${file%.stl}-plate.stl ]] || fail "$file: not written: $status"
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

  # The door sign, in two colours, standing on its foot with two screw holes, checked against
  # the ADA: Basic braille is uncontracted, so the check ends with 3, the file written all the same.
  local door=(--sign --colors black,white --orient upright --screw-holes M3 --check ada "Room 101")
  expect_status=3 build door.3mf "${door[@]}"
  grep -qxF "Braille grade uncontracted: outside (ADA 703.3.1: contracted)" <<<"$status" ||
    fail "door.3mf: the check does not find the grade outside: $status"
  check_on_bed door.3mf 2
  prusa-slicer --export-gcode -o "$dir/door.gcode" "$dir/door.3mf" >/dev/null 2>&1 || fail "door.3mf: no G-code"
  local top height
  top=$(awk '/^;Z:/ { z = substr($0, 4) } END { print z }' "$dir/door.gcode")
  height=$(cut -d' ' -f3 <<<"$size")
  awk -v a="$top" -v b="$height" 'BEGIN { exit !(a >= b - 0.5 && a <= b + 0.5) }' ||
    fail "door.3mf: sliced up to z $top, not standing $height mm high"
  # Standing, every layer holds plate and raised part: no filament change can part them.
  [[ $(colour_change_layer "$dir/door.gcode") == none ]] || fail "door.3mf: a filament change standing"
  echo "door.3mf: sliced standing, $height mm high, last layer at z $top"

  # With two extruders, PrusaSlicer prints the raised part with the second (T1) in the layers it
  # spans and nowhere else: from the first layer above its lowest point to its top, which the
  # same sign's raised STL (placed on the bed as the 3MF's build item places it) gives.
  expect_status=3 build door.stl "${door[@]}"
  local raised low high
  raised=$(prusa-slicer --info "$dir/door-raised.stl" 2>/dev/null)
  low=$(value min_z "$raised")
  high=$(value max_z "$raised")
  for layer in 0.2 0.1; do
    prusa-slicer --export-gcode --nozzle-diameter 0.4,0.4 --first-layer-height 0.2 --layer-height "$layer" \
      -o "$dir/door2.gcode" "$dir/door.3mf" >/dev/null 2>&1 || fail "door.3mf: no G-code for two extruders"
    [[ $(colour_change_layer "$dir/door2.gcode") == none ]] || fail "door.3mf: a filament change with two extruders"
    read -r first last < <(awk '/^;Z:/ { z = substr($0, 4) } /^T1/ { if (first == "") first = z; last = z }
                                END { print (first == "" ? "-" : first), (last == "" ? "-" : last) }' "$dir/door2.gcode")
    [[ $first != - ]] || fail "door.3mf: the second extruder prints nothing ($layer mm layers)"
    awk -v f="$first" -v l="$last" -v lo="$low" -v hi="$high" -v h="$layer" \
      'BEGIN { exit !(f > lo && f <= lo + 0.5 && l >= hi - 0.5 && l <= hi + h) }' ||
      fail "door.3mf: extruder 2 from z $first to $last, the raised part from $low to $high ($layer mm layers)"
    echo "door.3mf: with two extruders and $layer mm layers, extruder 2 prints the layers at z $first to $last (the raised part spans $low to $high)"
  done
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

  # The upright door sign's two STL files, loaded together on two extruders: each mesh printed
  # by its own, the raised one in the layers its heights span.
  expect_status=3 build door.stl --sign --colors black,white --orient upright --screw-holes M3 --check ada "Room 101"
  local raised low high
  raised=$(prusa-slicer --info "$dir/door-raised.stl" 2>/dev/null) || true
  low=$(value min_z "$raised")
  high=$(value max_z "$raised")
  if ! log=$(CuraEngine slice -j "$definitions/fdmprinter.def.json" -s machine_extruder_count=2 -s layer_height=0.2 \
               -e0 -j "$definitions/fdmextruder.def.json" -e1 -j "$definitions/fdmextruder.def.json" -s extruder_nr=1 \
               -e0 -l "$dir/door-plate.stl" -e1 -l "$dir/door-raised.stl" -o "$dir/door.gcode" 2>&1) ||
     grep -qF '[ERROR]' <<<"$log"; then
    fail "door: CuraEngine fails on two extruders: $(grep -F '[ERROR]' <<<"$log" | head -5)"
  fi
  local first last wrong
  read -r first last wrong < <(awk '/^T[0-9]/ { tool = $1 } /^;MESH:/ { mesh = substr($0, 7) }
      /^G[01] .*Z[0-9]/ { match($0, /Z[0-9.]+/); z = substr($0, RSTART + 1, RLENGTH - 1) }
      /^;TYPE:/ && mesh ~ /door-raised\.stl$/ { if (tool != "T1") wrong++; if (first == "") first = z; last = z }
      /^;TYPE:/ && mesh ~ /door-plate\.stl$/ && tool != "T0" { wrong++ }
      END { print (first == "" ? "-" : first), (last == "" ? "-" : last), wrong + 0 }' "$dir/door.gcode")
  [[ $first != - ]] || fail "door: CuraEngine prints nothing of the raised part"
  ((wrong == 0)) || fail "door: CuraEngine prints $wrong features of a part with the other extruder"
  if [[ -n $low && -n $high ]]; then
    awk -v f="$first" -v l="$last" -v lo="$low" -v hi="$high" \
      'BEGIN { exit !(f > lo && f <= lo + 0.5 && l >= hi - 0.5 && l <= hi + 0.2) }' ||
      fail "door: CuraEngine prints the raised part from z $first to $last, it spans $low to $high"
  fi
  echo "door: CuraEngine prints the raised part with extruder 2 at z $first to $last, the plate with extruder 1"
}

case $program in
  admesh) check_admesh ;;
  prusa-slicer) check_prusa_slicer ;;
  cura-engine) check_cura_engine ;;
  *) fail "unknown program $program" ;;
esac
