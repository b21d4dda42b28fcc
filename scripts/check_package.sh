#!/usr/bin/env bash
# Builds the Debian package and checks it as a distribution would: the desktop entry, the
# AppStream metadata and the whole package pass their validators; `cmake --install` into a
# scratch DESTDIR lays out the expected tree, the same one the package holds, owned by root;
# one version shows everywhere; and the installed programs run from there.
# Usage: check_package.sh [build folder, default build-package]
set -euo pipefail
cd "$(dirname "$0")/.."

dir=${1:-build-package}
deb=$(bash scripts/package.sh "$dir" | tail -n 1)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*"
  exit 1
}

app_id=$(sed -n 's/^KORVALO_APP_ID:[A-Z]*=//p' "$dir/CMakeCache.txt")
[ -n "$app_id" ] || app_id=$(sed -n 's/.*set(KORVALO_APP_ID "\([^"]*\)").*/\1/p' cmake/Version.cmake)
bindir=/usr/$(sed -n 's/^CMAKE_INSTALL_BINDIR:[A-Z]*=//p' "$dir/CMakeCache.txt")
version=$(dpkg-deb -f "$deb" Version)
echo "=== $deb: version $version, application id $app_id"

# The installed tree, from the install rules alone.
root="$work/root"
DESTDIR="$root" cmake --install "$dir" --prefix /usr --strip >/dev/null
(cd "$root" && find . -mindepth 1 \( -type f -o -type l \) | sed 's|^\./|/|' | sort) >"$work/tree"
expected=(
  "$bindir/korvalo"
  "$bindir/korvalo-engine"
  "/usr/share/applications/$app_id.desktop"
  /usr/share/doc/korvalo/changelog.gz
  /usr/share/doc/korvalo/copyright
)
for size in 128 256 32 48 64; do
  expected+=("/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png")
done
expected+=(/usr/share/man/man6/korvalo-engine.6.gz /usr/share/man/man6/korvalo.6.gz
  "/usr/share/metainfo/$app_id.metainfo.xml")
printf '%s\n' "${expected[@]}" | sort >"$work/expected"
diff -u "$work/expected" "$work/tree" || fail "the installed tree differs from the expected one"

# The package holds the same files, every entry owned by root, and depends on SDL2.
dpkg-deb -c "$deb" >"$work/listing"
awk '$6 !~ /\/$/ { sub(/^\./, "", $6); print $6 }' "$work/listing" | sort >"$work/packaged"
diff -u "$work/tree" "$work/packaged" || fail "the package's files differ from the install"
awk '$2 != "root/root" { bad = 1; print } END { exit bad }' "$work/listing" ||
  fail "files in the package not owned by root"
for field in Section Maintainer Depends; do
  echo "$field: $(dpkg-deb -f "$deb" "$field")"
done
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "section is not games"
dpkg-deb -f "$deb" Depends | grep -q 'libsdl2-2\.0-0' || fail "Depends does not name SDL2"
dpkg-deb -f "$deb" Depends | grep -q 'libspeechd2' || fail "Depends does not name libspeechd2"
dpkg-deb -f "$deb" Depends | grep -q 'libfontconfig1' || fail "Depends does not name fontconfig"
dpkg-deb -f "$deb" Depends | grep -q 'fonts-dejavu-core' || fail "Depends does not name DejaVu"
dpkg-deb -f "$deb" Recommends | grep -q 'fonts-noto-cjk' || fail "Recommends does not name Noto CJK"
zcat "$root/usr/share/doc/korvalo/changelog.gz" | head -n 1 | grep -qF "korvalo ($version)" ||
  fail "the changelog's first entry is not $version"

echo "=== desktop-file-validate"
desktop-file-validate "$root/usr/share/applications/$app_id.desktop"
grep -qx "StartupWMClass=$app_id" "$root/usr/share/applications/$app_id.desktop" ||
  fail "StartupWMClass is not $app_id"
grep -qx "Exec=$bindir/korvalo" "$root/usr/share/applications/$app_id.desktop" ||
  fail "Exec is not the installed $bindir/korvalo"
echo "=== appstreamcli validate --no-net"
appstreamcli validate --no-net "$root/usr/share/metainfo/$app_id.metainfo.xml"
grep -qF "<release version=\"$version\"" "$root/usr/share/metainfo/$app_id.metainfo.xml" ||
  fail "the metadata's release is not $version"
echo "=== lintian"
lintian --fail-on error --info "$deb"

echo "=== the installed programs"
for size in 32 48 64 128 256; do
  actual=$(identify -format '%wx%h' "$root/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png")
  [ "$actual" = "${size}x${size}" ] || fail "the ${size} pixel icon is $actual"
done
perft=$("$root$bindir/korvalo-engine" perft 6 | tr '\n' ' ')
[ "$perft" = "1 4 2 12 3 56 4 244 5 1396 6 8200 " ] || fail "perft 6 gave: $perft"
echo "korvalo-engine perft 6: $perft"
# No display at all: --version must answer without trying to open one.
answer=$(env -u DISPLAY -u WAYLAND_DISPLAY "$root$bindir/korvalo" --version)
[ "$answer" = "korvalo $version" ] || fail "korvalo --version said: $answer"
answer=$("$root$bindir/korvalo-engine" --version)
[ "$answer" = "korvalo-engine $version" ] || fail "korvalo-engine --version said: $answer"
for page in korvalo korvalo-engine; do
  zcat "$root/usr/share/man/man6/$page.6.gz" | head -n 1 | grep -qF "\"Korvalo $version\"" ||
    fail "the manual page $page(6) does not name version $version"
done
echo "korvalo --version: korvalo $version"
echo "Package checks passed: $deb"
