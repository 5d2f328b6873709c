#!/usr/bin/env bash
# Installs the build into a throw-away prefix, makes it read-only, and checks the installed program.
#   install_test.sh layout CMAKE BUILD_DIR MANUAL_PROBE
#       every file is installed where a Linux desktop expects it, and the manual is found under the
#       prefix's share folder (and beside the program in a portable folder)
#   install_test.sh run CMAKE BUILD_DIR
#       the installed program starts offscreen, shuts down by itself and writes its server list
#       into the per-user data folder, never into the prefix
set -euo pipefail

mode=$1 cmake=$2 build=$3 probe=${4:-}
app_id=org.example.Quorvane

fail() { echo "FAIL: $*" >&2; exit 1; }

work=$(mktemp -d)
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
chmod 755 "$work"
prefix=$work/prefix
home=$work/home
mkdir -p "$home/data" "$home/config" "$home/runtime"
chmod 700 "$home/runtime"

"$cmake" --install "$build" --prefix "$prefix" >/dev/null

# When the tests run as root, permission bits alone do not make the prefix read-only:
# run the installed programs as an unprivileged user.
run_as=()
if [[ $(id -u) -eq 0 ]]; then
  command -v setpriv >/dev/null || fail "setpriv (util-linux) is needed to drop root for this test"
  run_as=(setpriv --reuid=65534 --regid=65534 --clear-groups --)
  chown -R 65534:65534 "$home"
fi
run() {
  env -i PATH=/usr/bin:/bin HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" \
    XDG_RUNTIME_DIR="$home/runtime" QT_QPA_PLATFORM=offscreen LANG=C.UTF-8 "${run_as[@]}" "$@"
}

case "$mode" in
layout)
  for f in bin/quorvane \
           bin/quorvane-window \
           share/man/man1/quorvane.1 \
           share/man/man1/quorvane-window.1 \
           share/bash-completion/completions/quorvane \
           share/quorvane/help/Quorvane.html \
           share/applications/$app_id.desktop \
           share/metainfo/$app_id.metainfo.xml \
           share/icons/hicolor/scalable/apps/$app_id.svg \
           share/icons/hicolor/48x48/apps/$app_id.png; do
    [[ -s "$prefix/$f" ]] || fail "not installed: $f"
  done
  for f in bin/quorvane bin/quorvane-window; do
    [[ -x "$prefix/$f" ]] || fail "$f is not executable"
  done
  # PNG header: width and height, big-endian, at bytes 16..23.
  size=$(od -An -tu1 -j16 -N8 "$prefix/share/icons/hicolor/48x48/apps/$app_id.png" | tr -s ' ')
  [[ "$size" == " 0 0 0 48 0 0 0 48" ]] || fail "48x48 icon has size bytes '$size'"

  cp "$probe" "$prefix/bin/"
  portable=$work/portable
  mkdir -p "$portable/help"
  cp "$probe" "$portable/"
  echo '<html></html>' > "$portable/help/Quorvane.html"
  chmod -R a-w "$prefix" "$portable"

  found=$(run "$prefix/bin/$(basename "$probe")")
  want=$(realpath "$prefix/share/quorvane/help/Quorvane.html")
  [[ "$found" == "$want" ]] || fail "installed program looks for its manual at '$found', not '$want'"
  [[ -f "$found" ]] || fail "manual missing at $found"

  found=$(run "$portable/$(basename "$probe")")
  want=$(realpath "$portable/help/Quorvane.html")
  [[ "$found" == "$want" ]] || fail "portable program looks for its manual at '$found', not '$want'"
  ;;
run)
  chmod -R a-w "$prefix"
  before=$(cd "$prefix" && find . | sort)
  run "$prefix/bin/quorvane" --quit-after-start || fail "the installed program exited with status $?"
  after=$(cd "$prefix" && find . | sort)
  [[ "$before" == "$after" ]] || fail "the program wrote into the prefix: $(diff <(echo "$before") <(echo "$after"))"
  [[ -f "$home/data/Quorvane/server.txt" ]] || \
    fail "no server.txt in XDG_DATA_HOME/Quorvane; the data home holds: $(cd "$home/data" && find . | tr '\n' ' ')"
  # The command line reads the same data folder, without a display.
  printf 'news.example\r\n' > "$home/data/Quorvane/server.txt"
  listed=$(run "$prefix/bin/quorvane" servers) || \
    fail "quorvane servers exited with status $?"
  [[ "$listed" == $'news.example\tno account' ]] || fail "quorvane servers printed '$listed'"
  ;;
*)
  fail "unknown mode $mode"
  ;;
esac
echo "OK: $mode"
