#!/usr/bin/env bash
# Builds the Debian package (scripts/package.sh), checks it with lintian, installs it with apt-get,
# runs both programs from /usr/bin, removes it again and checks that it left no file behind.
#   scripts/check-package.sh
# apt-get runs as root (or through sudo). A quorvane package installed before is not touched: the
# check then fails and says so.
set -euo pipefail
cd "$(dirname "$0")/.."

fail() { echo "FAIL: $*" >&2; exit 1; }
as_root() { if [[ $(id -u) -eq 0 ]]; then "$@"; else sudo "$@"; fi; }
apt_get() { as_root env DEBIAN_FRONTEND=noninteractive apt-get -y -qq -o DPkg::Lock::Timeout=600 "$@"; }
installed() { dpkg-query -W -f='${Status}' quorvane 2>/dev/null | grep -q ' installed$'; }

command -v lintian >/dev/null || fail "lintian is needed (scripts/deps.sh --tests installs it)"
deb=$(bash scripts/package.sh)
version=$(dpkg-deb -f "$deb" Version)
echo "Built $deb"

# No errors and no warnings (the info-level notes the README explains are not shown).
lintian --fail-on error,warning "$deb" 2> >(grep -v 'running with root privileges' >&2)

if installed; then
  fail "a quorvane package is installed on this machine already; remove it (apt-get remove quorvane) and run again"
fi
home=$(mktemp -d)
chmod 755 "$home"
cleanup() {
  if installed; then apt_get remove quorvane >/dev/null || true; fi
  rm -rf "$home"
}
trap cleanup EXIT

apt_get install "$deb" >/dev/null
installed || fail "apt-get install did not install the package"
mapfile -t owned < <(dpkg-query -L quorvane)

# The programs as the desktop starts them: a fresh user (private home), offscreen.
mkdir -p "$home/data" "$home/config" "$home/runtime"
chmod 700 "$home/runtime"
run() {
  env -i PATH=/usr/bin:/bin HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" \
    XDG_RUNTIME_DIR="$home/runtime" QT_QPA_PLATFORM=offscreen LANG=C.UTF-8 timeout 60 "$@"
}
printed=$(run /usr/bin/quorvane --version) || fail "quorvane --version exited with status $?"
[[ "$printed" == "Quorvane $version" ]] || fail "quorvane --version printed '$printed', the package is $version"
run /usr/bin/quorvane-window --quit-after-start 2>/dev/null || fail "quorvane-window --quit-after-start exited with status $?"
# The menu entry's command (quorvane, which hands over to the window program).
command=$(sed -n 's/^Exec=//p' /usr/share/applications/org.example.Quorvane.desktop)
[[ "$(command -v "$command")" == /usr/bin/quorvane ]] || fail "the menu entry runs '$command', not /usr/bin/quorvane"
run "/usr/bin/$command" --quit-after-start 2>/dev/null || fail "the menu entry's $command exited with status $?"
[[ -f "$home/data/Quorvane/server.txt" ]] || fail "the installed program wrote no server.txt into the user's data folder"

apt_get remove quorvane >/dev/null
if dpkg-query -W -f='${Status}' quorvane 2>/dev/null | grep -q 'config-files'; then
  fail "apt-get remove left configuration files of the package"
fi
left=()
for path in "${owned[@]}"; do
  if [[ -e "$path" && ! -d "$path" ]]; then left+=("$path"); fi
done
((${#left[@]} == 0)) || fail "apt-get remove left: ${left[*]}"
[[ ! -e /usr/share/quorvane ]] || fail "apt-get remove left /usr/share/quorvane"
echo "OK: quorvane $version installed, ran from /usr/bin and was removed"
