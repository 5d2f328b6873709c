#!/usr/bin/env bash
# A throw-away INN news server on loopback for the integration tests.
#
#   inn-server.sh start FOLDER   build a fresh instance in FOLDER and start it
#   inn-server.sh stop FOLDER    stop every daemon started from FOLDER
#
# Ports (also in InnTestServer.h): 11119 anonymous readers (innd hands them to nnrpd), 11120 readers
# who must log on (tester / secret), 11563 TLS from the first byte (log on as on 11120). STARTTLS works
# on 11119 and 11120. The certificate FOLDER/etc/cert.pem is self-signed for localhost / 127.0.0.1.
#
# When INN cannot be run here (not installed, not root), "start" writes the reason to
# FOLDER/unavailable and exits 0: the tests then skip with that reason. FOLDER/ready marks success.
#
# Environment (all optional): QUORVANE_INN_PORT_ANON / _AUTH / _TLS move the ports;
# QUORVANE_INN_ACTIVE=FILE serves the groups of FILE (active-file lines "name high low status")
# instead of the small built-in set (control, control.cancel and junk are added when missing);
# QUORVANE_INN_START_SECONDS is how long innd may take to become ready (default 15; a million
# groups need minutes on the first start).
set -euo pipefail

action=${1:-}
root=${2:-}
[[ -n "$action" && -n "$root" ]] || { echo "usage: $0 start|stop FOLDER" >&2; exit 2; }
root=$(realpath -m "$root")

# A build tree may move the ports (QUORVANE_INN_PORT_BASE) so two trees can test side by side.
PORT_ANON=${QUORVANE_INN_PORT_ANON:-11119}
PORT_AUTH=${QUORVANE_INN_PORT_AUTH:-11120}
PORT_TLS=${QUORVANE_INN_PORT_TLS:-11563}
ACTIVE_FILE=${QUORVANE_INN_ACTIVE:-}
START_SECONDS=${QUORVANE_INN_START_SECONDS:-15}
INNBIN=/usr/lib/news/bin
export INNCONF="$root/etc/inn.conf"

as_news() { setpriv --reuid=news --regid=news --init-groups -- env INNCONF="$INNCONF" "$@"; }

unavailable() {
  mkdir -p "$root"
  echo "$1" > "$root/unavailable"
  echo "INN test server not available: $1" >&2
  exit 0
}

alive() { # a zombie waiting for its parent to reap it counts as gone
  local state
  state=$(ps -o stat= -p "$1" 2>/dev/null) || return 1
  [[ -n "$state" && $state != Z* ]]
}

stop_pid() { # TERM a daemon and the connection handlers it forked, KILL what is left
  local pid=$1 kids
  [[ -n "$pid" ]] && alive "$pid" || return 0
  kids=$(ps -o pid= --ppid "$pid" 2>/dev/null || true)
  kill -TERM "$pid" $kids 2>/dev/null || true
  for _ in $(seq 100); do alive "$pid" || break; sleep 0.05; done
  kill -KILL "$pid" $kids 2>/dev/null || true
}

stop() {
  [[ -d "$root/run" ]] || return 0
  local f
  for f in "$root"/run/nnrpd-*.pid; do
    [[ -f "$f" ]] && stop_pid "$(cat "$f")"
    rm -f "$f"
  done
  if [[ -f "$root/run/innd.pid" ]]; then
    local pid
    pid=$(cat "$root/run/innd.pid")
    if alive "$pid"; then
      # Connection handlers innd started for readers.
      local kids
      kids=$(ps -o pid= --ppid "$pid" 2>/dev/null || true)
      [[ -n "$kids" ]] && kill -TERM $kids 2>/dev/null || true
      as_news "$INNBIN/ctlinnd" -t 10 shutdown "tests done" >/dev/null 2>&1 || true
      for _ in $(seq 200); do alive "$pid" || break; sleep 0.05; done
      kill -KILL "$pid" 2>/dev/null || true # innd ignores TERM while it is still loading
    fi
    rm -f "$root/run/innd.pid"
  fi
  rm -f "$root/ready"
}

greets() { # true when the port takes connections and, unless it is the TLS port, greets with 200/201
  local port=$1 line=""
  exec 3<>"/dev/tcp/127.0.0.1/$port" 2>/dev/null || return 1
  if [[ $port -ne $PORT_TLS ]]; then
    read -r -t 2 line <&3 || true
    printf 'quit\r\n' >&3 2>/dev/null || true
  fi
  exec 3<&- 3>&-
  [[ $port -eq $PORT_TLS || $line == 200* || $line == 201* ]]
}

groups() { # name status description
  cat <<'GROUPS'
alt.test y Testing of posting.
misc.test y Testing of posting, with replies.
comp.lang.c y Discussion about C.
comp.os.linux y Linux operating system.
test.moderated m A moderated test group.
test.noposting n A group that takes no postings.
alt.binaries.pictures y Pictures.
alt.folklore.computers y Stories of computers past.
alt.announce m Moderated announcements.
comp.lang.python y The Python language.
comp.lang.c++ y The C++ language.
comp.os.linux.announce m Linux announcements (moderated).
comp.os.linux.networking y Networking on Linux.
comp.sys.raspberry-pi y Raspberry Pi computers.
de.comp.lang.c y C auf Deutsch.
de.test y Testgruppe.
fr.comp.os.linux y Linux en francais.
misc.misc y Miscellaneous.
news.announce.newgroups m New group announcements (moderated).
news.software.nntp y NNTP software.
rec.arts.books y Books.
rec.humor.funny m Funny jokes (moderated).
sci.math y Mathematics.
sci.physics y Physics.
soc.culture.esperanto y Esperanto.
talk.politics.misc y Political talk.
uk.test y Test group in the UK.
control n Control messages.
control.cancel n Cancel messages.
junk n Articles for unknown groups.
GROUPS
}

start() {
  command -v "$INNBIN/innd" >/dev/null || unavailable "inn2 is not installed (scripts/deps.sh --tests installs it)"
  [[ $(id -u) -eq 0 ]] || unavailable "starting INN as user news needs root"
  id news >/dev/null 2>&1 || unavailable "there is no user news"

  stop
  rm -rf "$root"
  mkdir -p "$root"/{etc,db,spool/{articles,overview,incoming,outgoing,archive,tmp},log,run,filter,http,bin,mail}
  local etc="$root/etc"

  cat > "$etc/inn.conf" <<CONF
domain: test.invalid
pathhost: quorvane-test
organization: "Quorvane tests"
server: 127.0.0.1
bindaddress: 127.0.0.1
port: $PORT_ANON
mta: "$root/bin/fake-sendmail %s"
ovmethod: tradindexed
hismethod: hisv6
nnrpdloadlimit: 0
nnrpdcheckart: true
readerswhenstopped: false
noreader: false
checkincludedtext: false
localmaxartsize: 1000000
logipaddr: true
pathnews: /usr/lib/news
pathbin: /usr/lib/news/bin
pathcontrol: /usr/lib/news/bin/control
pathetc: $etc
pathdb: $root/db
pathspool: $root/spool
patharticles: $root/spool/articles
pathoverview: $root/spool/overview
pathincoming: $root/spool/incoming
pathoutgoing: $root/spool/outgoing
patharchive: $root/spool/archive
pathtmp: $root/spool/tmp
pathlog: $root/log
pathrun: $root/run
pathfilter: $root/filter
pathhttp: $root/http
tlscapath: $etc
tlscertfile: $etc/cert.pem
tlskeyfile: $etc/key.pem
CONF
  echo 'ME:!*/!local::' > "$etc/newsfeeds"
  : > "$etc/incoming.conf" # no peers: 127.0.0.1 must be a reader, not a feed
  cat > "$etc/storage.conf" <<'CONF'
method timehash {
  newsgroups: *
  class: 0
}
CONF
  echo '*:%s@moderators.test.invalid' > "$etc/moderators"
  echo '*:A:never:never:never' > "$etc/expire.ctl"
  : > "$etc/passwd.nntp"
  cat > "$etc/readers.conf" <<'CONF'
auth "loopback" {
  hosts: "localhost, 127.0.0.1, ::1, stdin"
  default: "<anonymous>"
}
access "loopback" {
  users: "<anonymous>"
  newsgroups: "*"
  access: RPA
}
CONF
  cat > "$etc/readers-auth.conf" <<CONF
auth "users" {
  hosts: "*"
  auth: "ckpasswd -f $etc/newsusers"
}
access "users" {
  users: "*"
  newsgroups: "*"
  access: RPA
}
CONF
  echo "tester:$(openssl passwd -6 secret)" > "$etc/newsusers"
  chmod 600 "$etc/newsusers"

  openssl req -new -x509 -nodes -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -days 30 -subj /CN=localhost \
    -addext "subjectAltName=DNS:localhost,IP:127.0.0.1" \
    -keyout "$etc/key.pem" -out "$etc/cert.pem" >/dev/null 2>&1
  chmod 600 "$etc/key.pem"

  cat > "$root/bin/fake-sendmail" <<SCRIPT
#!/bin/sh
# Stands in for the mail transport: a post to a moderated group is kept in $root/mail.
cat > "$root/mail/\$(date +%s%N).eml"
SCRIPT
  chmod 755 "$root/bin/fake-sendmail"

  : > "$root/db/active"
  : > "$root/db/newsgroups"
  if [[ -n "$ACTIVE_FILE" ]]; then
    cp "$ACTIVE_FILE" "$root/db/active"
    local group # innd needs these three
    for group in control control.cancel junk; do
      grep -q "^$group " "$root/db/active" || printf '%s 0000000000 0000000001 n\n' "$group" >> "$root/db/active"
    done
  else
    while read -r name status description; do
      printf '%s 0000000000 0000000001 %s\n' "$name" "$status" >> "$root/db/active"
      printf '%s\t%s\n' "$name" "$description" >> "$root/db/newsgroups"
    done < <(groups)
  fi
  : > "$root/db/active.times"
  : > "$root/db/history"
  chown -R news:news "$root"
  (cd "$root/db" && as_news "$INNBIN/makedbz" -i -o)

  as_news "$INNBIN/innd" -f > "$root/log/innd.out" 2>&1 &
  local ready=0
  local deadline=$((SECONDS + START_SECONDS))
  while ((SECONDS < deadline)); do
    if [[ -f "$root/run/innd.pid" ]] && as_news "$INNBIN/ctlinnd" -t 2 mode >/dev/null 2>&1; then
      ready=1
      break
    fi
    sleep 0.1
  done
  if [[ $ready -ne 1 ]]; then
    echo "innd did not become ready; its output:" >&2
    cat "$root/log/innd.out" "$root"/log/*.err 2>/dev/null >&2 || true
    stop
    exit 1
  fi

  as_news "$INNBIN/nnrpd" -D -4 127.0.0.1 -p "$PORT_AUTH" -c "$etc/readers-auth.conf"
  as_news "$INNBIN/nnrpd" -D -4 127.0.0.1 -p "$PORT_TLS" -S -c "$etc/readers-auth.conf"

  # Ready when all three ports answer (the plain ones with a greeting).
  local port
  for port in $PORT_ANON $PORT_AUTH $PORT_TLS; do
    local ok=0
    for _ in $(seq 100); do
      if greets "$port"; then ok=1; break; fi
      sleep 0.05
    done
    [[ $ok -eq 1 ]] || { echo "port $port does not answer" >&2; stop; exit 1; }
  done
  rm -f "$root/unavailable"
  touch "$root/ready"
  echo "INN test server ready in $root (ports $PORT_ANON, $PORT_AUTH, TLS $PORT_TLS)"
}

case "$action" in
  start) start ;;
  stop) stop ;;
  *) echo "usage: $0 start|stop FOLDER" >&2; exit 2 ;;
esac
