#!/usr/bin/env bash
# Makes the Debian package from the build folder into a throw-away folder and checks it without
# installing it: its file list, its fields and its dependencies.
#   package_test.sh CPACK CMAKE BUILD_DIR PROGRAM
# PROGRAM is the built "quorvane": the package's version must be the one it prints.
set -euo pipefail

cpack=$1 cmake=$2 build=$3 program=$4
app_id=org.example.Quorvane

fail() { echo "FAIL: $*" >&2; exit 1; }
command -v dpkg-deb >/dev/null || fail "dpkg-deb (package dpkg) is needed"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$cpack" --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  fail "cpack failed: $(cat "$work/cpack.log")"
debs=("$work"/out/*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || fail "cpack made no single .deb: $(ls "$work/out")"
deb=${debs[0]}
field() { dpkg-deb -f "$deb" "$1"; }

# Name, version and file name: the version is the one "quorvane --version" prints.
printed=$("$program" --version)
version=${printed#Quorvane }
[[ "$printed" == "Quorvane $version" && -n "$version" ]] || fail "quorvane --version printed '$printed'"
[[ "$(field Package)" == quorvane ]] || fail "package name '$(field Package)'"
[[ "$(field Version)" == "$version" ]] || fail "package version '$(field Version)', the program says '$version'"
arch=$(dpkg --print-architecture)
[[ "$(field Architecture)" == "$arch" ]] || fail "architecture '$(field Architecture)', not '$arch'"
[[ "$(basename "$deb")" == "quorvane_${version}_${arch}.deb" ]] || fail "file name $(basename "$deb")"
for name in Maintainer Description Section Priority; do
  [[ -n "$(field "$name")" ]] || fail "no $name field"
done
[[ "$(field Maintainer)" == *"<"*"@"*">" ]] || fail "maintainer without an address: '$(field Maintainer)'"
# A synopsis and an extended description.
[[ $(field Description | wc -l) -ge 2 ]] || fail "the description has no extended part"

# Dependencies: found by dpkg-shlibdeps, run-time libraries only.
depends=$(field Depends)
for package in libqt6core6 libqt6gui6 libqt6widgets6 libqt6network6 libqt6svg6 libqt6keychain1 libsodium23 zlib1g; do
  [[ ",$depends," =~ [,\ ]$package[\ ,] ]] || fail "Depends lacks $package: $depends"
done
if tr ',|' '\n\n' <<<"$depends" | awk '{print $1}' | grep -q -- '-dev$'; then
  fail "Depends names a -dev package: $depends"
fi

# The files: each one that must be there, under /usr; nothing of a build tree.
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./||; s|/$||' | sort >"$work/files"
for f in usr/bin/quorvane \
         usr/bin/quorvane-window \
         usr/share/quorvane/help/Quorvane.html \
         usr/share/man/man1/quorvane.1.gz \
         usr/share/man/man1/quorvane-window.1.gz \
         usr/share/bash-completion/completions/quorvane \
         usr/share/applications/$app_id.desktop \
         usr/share/metainfo/$app_id.metainfo.xml \
         usr/share/icons/hicolor/scalable/apps/$app_id.svg \
         usr/share/icons/hicolor/48x48/apps/$app_id.png \
         usr/share/doc/quorvane/copyright \
         usr/share/doc/quorvane/changelog.gz; do
  grep -qxF "$f" "$work/files" || fail "not in the package: $f"
done
if grep -v -e '^$' -e '^usr$' -e '^usr/' "$work/files"; then fail "files outside /usr (above)"; fi
if grep -e 'quorvane\.portable' -e '^usr/local' "$work/files"; then fail "build-tree files in the package (above)"; fi
# systemd looks for user units in /usr/lib/systemd/user only (not in a multiarch library folder).
if grep -E '(^|/)systemd/user/.' "$work/files" | grep -v '^usr/lib/systemd/user/'; then
  fail "systemd user units outside /usr/lib/systemd/user (above)"
fi

# Everything "cmake --install" installs is in the package (manual pages compressed), so a file a
# new install() rule adds cannot be left out.
"$cmake" --install "$build" --prefix "$work/prefix" >/dev/null
(cd "$work/prefix" && find . -type f -o -type l) | sed 's|^\./|usr/|' | sort |
  sed -E 's|^(usr/share/man/.*\.[1-9])$|\1.gz|' >"$work/installed"
missing=$(comm -23 "$work/installed" "$work/files")
[[ -z "$missing" ]] || fail "installed by cmake --install but not in the package: $missing"

# The package's own documents.
dpkg-deb -x "$deb" "$work/root"
doc=$work/root/usr/share/doc/quorvane
head -n1 "$doc/copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright file is not in the machine-readable format"
top=$(zcat "$doc/changelog.gz" | head -n1)
[[ "$top" == "quorvane ($version) "* ]] ||
  fail "the changelog's newest entry is '$top', not version $version: add an entry to packaging/debian/changelog"
for f in usr/bin/quorvane usr/bin/quorvane-window; do
  [[ -x "$work/root/$f" ]] || fail "$f is not executable"
done
# No text file names the folder it was staged or built in (a unit's ExecStart, a desktop entry's Exec).
if grep -rlI -F -e _CPack_Packages -e "$(realpath "$build")" "$work/root"; then
  fail "packaged files name the build or staging folder (above)"
fi
# The software centre shows the AppStream metadata's newest release: the same version.
release=$(grep -o -m1 '<release version="[^"]*"' "$work/root/usr/share/metainfo/$app_id.metainfo.xml" || true)
[[ "$release" == "<release version=\"$version\"" ]] ||
  fail "the metainfo's newest release is '$release', not $version: add a <release> to packaging/$app_id.metainfo.xml"
echo "OK: $(basename "$deb")"
