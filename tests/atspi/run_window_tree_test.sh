#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs window_tree_test.py on a display of its own (run_on_own_display.sh) and a session bus of
# its own (dbus-run-session), with the accessibility bus of AT-SPI started on that session.
# Usage: run_window_tree_test.sh VELTRANE_EXECUTABLE [SCRIPT] (window_tree_test.py by default)
set -euo pipefail
here=$(dirname "$(realpath "$0")")
if [[ "${1:-}" == --inside ]]; then
  shift
  launcher=/usr/libexec/at-spi-bus-launcher
  [[ -x $launcher ]] || { echo "at-spi2-core is not installed ($launcher)" >&2; exit 1; }
  "$launcher" --launch-immediately &
  bus=$!
  trap 'kill $bus 2>/dev/null || true' EXIT
  # Debian's own Python, where python3-pyatspi installs the AT-SPI bindings.
  /usr/bin/python3 "$here/${2:-window_tree_test.py}" "$1"
  exit
fi
exec "$here/../run_on_own_display.sh" dbus-run-session -- "$0" --inside "$1" "${2:-window_tree_test.py}"
