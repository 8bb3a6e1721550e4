#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs COMMAND on an X display of its own. Xvfb picks a free display number itself
# (-displayfd), so tests started side by side, or by other runs on the same machine, never
# race for one.
# Usage: run_on_own_display.sh COMMAND [ARG...]
set -euo pipefail
numberFile=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$numberFile" 2>/dev/null &
server=$!
trap 'kill $server 2>/dev/null || true; rm -f "$numberFile"' EXIT
for _ in $(seq 100); do
  [[ -s "$numberFile" ]] && break
  kill -0 "$server" 2>/dev/null || { echo "Xvfb did not start" >&2; exit 1; }
  sleep 0.05
done
[[ -s "$numberFile" ]] || { echo "Xvfb named no display" >&2; exit 1; }
export DISPLAY=:$(tr -d '[:space:]' <"$numberFile")
"$@"
