#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every option that `veltrane-cli --help` lists is described in the manual page veltrane-cli(1).
# Usage: man_page_options.sh VELTRANE_CLI MAN_PAGE
set -euo pipefail
cli=$1
page=$2

# The option lines of the help: "  -c,--cols N   Cells per row ..." gives -c and --cols.
options=$("$cli" --help | sed -n '/^Options:/,$p' | grep -E '^ +-' |
          sed -E 's/^ +//; s/  .*$//; s/ [^,]*$//' | tr ',' '\n' | sort -u)
[[ -n "$options" ]] || { echo "no options found in --help" >&2; exit 1; }

# The page as text: man(7) escapes dashes as \- and switches fonts with \f[B] ... \f[R].
text=$(sed -E 's/\\-/-/g; s/\\f\[[A-Z]*\]//g; s/\\f[BIRP]//g; s/\\&//g' "$page")

missing=0
while read -r option; do
  if ! grep -qE -- "(^|[^A-Za-z0-9-])${option}([^A-Za-z0-9-]|$)" <<<"$text"; then
    echo "$page does not describe $option" >&2
    missing=1
  fi
done <<<"$options"
exit "$missing"
