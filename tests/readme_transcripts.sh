#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The README's terminal examples say what veltrane-cli prints: every "$ " command of its code
# blocks is run in an empty folder, and what it writes to standard output and standard error,
# in the order it writes them, must be the lines the README shows under it. A shown line "..."
# stands for any lines; /home/me is the folder the commands run in; "$ cat FILE" gives FILE the
# lines shown, for the commands after it. A batch's progress line, which only a slow run
# prints, is left out.
# Usage: readme_transcripts.sh VELTRANE_CLI README
set -euo pipefail
cli=$(realpath "$1")
readme=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
ln -s "$cli" "$work/bin/veltrane-cli"

failed=0
found=no
# Compares the lines of $1 (shown) with those of $2 (printed); "..." matches any lines.
matches() {
  local -a shown printed
  mapfile -t shown <"$1"
  mapfile -t printed <"$2"
  local i=0 j=0
  while ((i < ${#shown[@]})); do
    if [[ ${shown[i]} == "..." ]]; then
      ((i + 1 == ${#shown[@]})) && return 0
      while ((j < ${#printed[@]})) && [[ ${printed[j]} != "${shown[i + 1]}" ]]; do ((j += 1)); done
      ((i += 1))
      continue
    fi
    ((j < ${#printed[@]})) && [[ ${printed[j]} == "${shown[i]}" ]] || return 1
    ((i += 1, j += 1))
  done
  ((j == ${#printed[@]}))
}

# Runs one command with the lines shown under it.
check() {
  local command=$1 shown=$2
  if [[ $command =~ ^cat\ ([^ ]+)$ ]]; then
    printf '%s' "$shown" >"$work/${BASH_REMATCH[1]}"
    return
  fi
  [[ $command == *veltrane-cli* ]] || return 0
  printf '%s' "$shown" >"$work/shown"
  (cd "$work" && PATH="$work/bin:$PATH" bash -c "$command" 2>&1 || true) |
    sed -e "s#$work#/home/me#g" | grep -v '^Progress: ' >"$work/printed" || true
  found=yes
  if ! matches "$work/shown" "$work/printed"; then
    echo "README: \$ $command" >&2
    diff -u --label shown --label printed "$work/shown" "$work/printed" >&2 || true
    failed=1
  fi
}

in_block=no command="" shown="" continued=no
while IFS= read -r line || [[ -n $line ]]; do
  if [[ $line == '```'* ]]; then
    if [[ $in_block == yes && -n $command ]]; then check "$command" "$shown"; fi
    [[ $in_block == yes ]] && in_block=no || in_block=yes
    command="" shown="" continued=no
    continue
  fi
  [[ $in_block == yes ]] || continue
  if [[ $continued == yes ]]; then
    command+=$'\n'"$line"
    [[ $line == *\\ ]] || continued=no
  elif [[ $line == '$ '* ]]; then
    [[ -n $command ]] && check "$command" "$shown"
    command=${line#'$ '} shown=""
    [[ $line == *\\ ]] && continued=yes
  elif [[ -n $command ]]; then
    shown+="$line"$'\n'
  fi
done <"$readme"

[[ $found == yes ]] || { echo "no veltrane-cli examples found in $readme" >&2; exit 1; }
exit "$failed"
