#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# admesh's verdict on the models veltrane-cli builds whole (solid plates, or signs and the
# calibration card): one part, and nothing it had to fix, add, remove or turn round.
# Usage: admesh_check.sh VELTRANE-CLI [solid|sign]
set -euo pipefail
cli=$1
set=${2:-solid}
if ! command -v admesh >/dev/null; then
  echo "admesh is not installed (tools/install-deps --test installs it)"
  exit 77
fi
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

check() {
  local name=$1
  shift
  "$cli" -q -o "$dir/$name.stl" "$@"
  local report
  report=$(admesh "$dir/$name.stl")
  local line
  for line in "Number of parts *: +1" "Degenerate facets *: +0" "Edges fixed *: +0" \
              "Facets removed *: +0" "Facets added *: +0" "Facets reversed *: +0" \
              "Backwards edges *: +0" "Normals fixed *: +0" "Total disconnected facets *: +0 +0"; do
    if ! grep -Eq "^${line}( |$)" <<<"$report"; then
      echo "$name: admesh does not report \"$line\""
      echo "$report"
      exit 1
    fi
  done
  echo "$name: $(grep -E 'Number of facets|Volume' <<<"$report" | tr -s ' ' | tr '\n' ' ')"
}

if [[ $set == solid ]]; then
  check plain --solid "Hello World"
  check key-ring --solid --hole 5 --corner-radius 2 --corner-cut "Key ring"
  check upright --solid --size marburg --dot-shape cone --cols 5 "Upright 123"
  check three-rows --solid --size nls --cols 8 "Three rows of nls braille"
else
  check door --sign --table en-ueb-g2.ctb --wrap words --cols 12 --print-text $'ROOM 101\nCONFERENCE' \
    $'Room 101\nConference'
  check exit --sign --align center --hole 5 --corner-radius 3 --corner-cut $'Exit\nStairs'
  check key-tag --sign --letter-height 6 --size marburg --dot-shape cone "Key"
  check card --calibration
fi
