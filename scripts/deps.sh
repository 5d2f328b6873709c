#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need.
# Idempotent and quiet when everything is already there.
#   scripts/deps.sh          what building and running the program needs
#   scripts/deps.sh --tests  also what the test suite needs (INN news server, keyring, validators,
#                            clang with libFuzzer and the sanitizer runtimes, clang-format)
set -euo pipefail

build_pkgs=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-svg-dev qtkeychain-qt6-dev libsecret-1-0 libsodium-dev zlib1g-dev
  qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
  fonts-dejavu-core
)
test_pkgs=(
  dbus dbus-daemon gnome-keyring openssl python3
  desktop-file-utils appstream
  inn2-inews procps
  clang libclang-rt-14-dev clang-format
)

want=("${build_pkgs[@]}")
with_tests=0
if [[ "${1:-}" == "--tests" ]]; then
  want+=("${test_pkgs[@]}")
  with_tests=1
fi

missing() {
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || echo "$p"
  done
}

as_root() {
  if [[ $(id -u) -eq 0 ]]; then "$@"; else sudo "$@"; fi
}

apt_install() {
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    -o DPkg::Lock::Timeout=600 "$@" >/dev/null
}

todo=$(missing "${want[@]}")
if [[ -n "$todo" ]]; then
  echo "Installing packages… $(echo $todo | tr '\n' ' ')"
  as_root apt-get update -qq >/dev/null
  # shellcheck disable=SC2086
  apt_install $todo
fi

if [[ $with_tests -eq 1 ]]; then
  # inn2's post-install step needs a domain in inn.conf; a container's host name often has none.
  if [[ -z "$(missing inn2)" ]]; then
    :
  else
    if ! hostname --fqdn 2>/dev/null | grep -q '\.'; then
      if ! grep -q '^domain:' /etc/news/inn.conf 2>/dev/null; then
        echo "domain: test.invalid" | as_root tee -a /etc/news/inn.conf >/dev/null
      fi
    fi
    echo "Installing packages… inn2"
    apt_install inn2 || { as_root dpkg --configure -a >/dev/null; apt_install inn2; }
  fi
fi
