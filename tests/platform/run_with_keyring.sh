#!/bin/sh
# Runs one test program inside a private D-Bus session with an unlocked GNOME keyring, so the
# desktop secret service answers the way it does in a logged-in session. HOME and the XDG folders
# come from CTest and are private to the test; the keyring starts empty on every run.
set -eu
for tool in dbus-run-session gnome-keyring-daemon; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "$tool is missing: install the test packages with scripts/deps.sh --tests" >&2
        exit 1
    fi
done
rm -rf "${XDG_DATA_HOME:-$HOME/.local/share}/keyrings"
exec dbus-run-session -- sh -c '
    printf %s quorvane-test | gnome-keyring-daemon --unlock --components=secrets >/dev/null
    exec "$@"' keyring-session "$@"
