#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a Qt Linguist file of the window is not complete: a text of ui/ it lacks or leaves
# unfinished, or a text it translates that the code no longer has. Each file is brought up to
# date with the code in a copy (as tools/update-translations does, keeping vanished texts), and
# lrelease reads the copy.
# Usage: check_translations.sh LUPDATE LRELEASE SOURCE_DIR TS_FILE...
set -euo pipefail
lupdate=$1 lrelease=$2 top=$3
shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$top"
status=0
for file in "$@"; do
  name=$(basename "$file")
  language=${name%.ts}
  language=${language#veltrane_}
  cp "$file" "$work/$name"
  "$lupdate" -silent -locations none -no-ui-lines -I . -extensions cpp,h -target-language "$language" \
    ui -ts "$work/$name"
  report=$("$lrelease" "$work/$name" -qm "$work/${language}.qm" 2>&1)
  echo "$name: ${report##*$'\n'}"
  # Every message finished, none vanished from the code (lupdate marks those "vanished").
  if grep -n -B3 'type="unfinished"' "$work/$name" | grep -E '<source>' ; then
    echo "$name: the texts above have no finished translation (run tools/update-translations and translate them)" >&2
    status=1
  fi
  if grep -n -B3 -E 'type="(vanished|obsolete)"' "$work/$name" | grep -E '<source>' ; then
    echo "$name: the texts above are no longer in the code (run tools/update-translations)" >&2
    status=1
  fi
  if ! cmp -s "$file" "$work/$name"; then
    diff -u "$file" "$work/$name" | head -40 >&2 || true
    echo "$name: not as tools/update-translations writes it" >&2
    status=1
  fi
done
exit $status
