#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# `cmake --install` into a scratch root: every file in its place, the desktop entry and the
# AppStream file valid, the icons at their sizes, and the installed veltrane-cli, started from
# /, writing the same plate as the build tree's.
# Usage: install_layout.sh BUILD_DIR APP_ID VERSION
set -euo pipefail
build=$1
id=$2
version=$3

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null
usr=$root/usr

failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

expected=(
  bin/veltrane bin/veltrane-cli
  share/veltrane/braille_support2.stl share/veltrane/braille_dot.stl
  share/veltrane/how_to_print.html
  "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml"
  "share/icons/hicolor/scalable/apps/$id.svg"
  "share/icons/hicolor/48x48/apps/$id.png" "share/icons/hicolor/128x128/apps/$id.png"
  "share/icons/hicolor/256x256/apps/$id.png"
  share/man/man1/veltrane.1.gz share/man/man1/veltrane-cli.1.gz
)
for file in "${expected[@]}"; do
  [[ -f "$usr/$file" ]] || fail "not installed: $file"
done
[[ -x "$usr/bin/veltrane" && -x "$usr/bin/veltrane-cli" ]] || fail "programs not executable"

desktop-file-validate "$usr/share/applications/$id.desktop" || fail "desktop entry"
grep -qx "Exec=veltrane" "$usr/share/applications/$id.desktop" || fail "menu entry runs veltrane"
grep -qx "Icon=$id" "$usr/share/applications/$id.desktop" || fail "menu entry's icon"
appstreamcli validate --no-net --explain "$usr/share/metainfo/$id.metainfo.xml" >/dev/null ||
  fail "AppStream metainfo: $(appstreamcli validate --no-net "$usr/share/metainfo/$id.metainfo.xml")"
grep -q "<release version=\"$version\"" "$usr/share/metainfo/$id.metainfo.xml" ||
  fail "the metainfo's newest release is not $version"

# A PNG's size stands in its IHDR chunk: width and height, 32 bits big-endian, from byte 16.
for size in 48 128 256; do
  png=$usr/share/icons/hicolor/${size}x${size}/apps/$id.png
  [[ "$(head -c 8 "$png" | od -An -tx1 | tr -d ' \n')" == 89504e470d0a1a0a ]] || fail "$png: not a PNG"
  read -r width height < <(od -An -tu4 --endian=big -j 16 -N 8 "$png")
  [[ "$width $height" == "$size $size" ]] || fail "$png is ${width}x${height}, not ${size}x${size}"
done
grep -q 'viewBox="0 0 256 256"' "$usr/share/icons/hicolor/scalable/apps/$id.svg" || fail "SVG view box"

for page in veltrane veltrane-cli; do
  gzip -t "$usr/share/man/man1/$page.1.gz" || fail "$page.1.gz"
  zcat "$usr/share/man/man1/$page.1.gz" | grep -q "^\.TH \"${page^^}\" \"1\"" || fail "$page(1) header"
done

# From /, where no part files lie: the installed program finds its own in share/veltrane.
reference=$("$build/bin/veltrane-cli" --quiet --parts "$build/data" "Hello" | sha256sum)
installed=$(cd / && "$usr/bin/veltrane-cli" --quiet "Hello" | sha256sum)
[[ "$installed" == "$reference" ]] || fail "the installed veltrane-cli writes another plate"
(cd / && "$usr/bin/veltrane-cli" "Hello" -o "$root/h.stl" 2>/dev/null) || fail "veltrane-cli -o"
[[ "$(sha256sum <"$root/h.stl")" == "$reference" ]] || fail "the file differs from the plate"

exit "$failed"
