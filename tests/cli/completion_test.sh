#!/usr/bin/env bash
# The bash completion of the command line, run against the real program:
#   completion_test.sh PROGRAM COMPLETION_FILE
# The helpers bash-completion gives (_init_completion, _filedir) are played here, so the test needs
# nothing beyond bash.
set -uo pipefail
program=$1
completion=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

_init_completion() {
    words=("${COMP_WORDS[@]}")
    cword=$COMP_CWORD
    cur=${COMP_WORDS[COMP_CWORD]}
    prev=${COMP_WORDS[COMP_CWORD - 1]}
}
_filedir() { COMPREPLY=(FILES); }
quorvane() { "$program" "$@"; }
# shellcheck source=/dev/null
source "$completion"

# The words offered for a command line that ends where the cursor is (an empty last word: after a blank).
complete_line() {
    read -r -a COMP_WORDS <<<"$1"
    [[ $1 == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _quorvane
    printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ' | sed 's/ $//'
}

mkdir -p "$work/data"
printf 'news.one\r\nnews.two\r\n' >"$work/data/server.txt"

failures=0
# line | the words expected, sorted, separated by one blank
cases=(
    "quorvane post --data-dir $work/data --server |news.one news.two"
    "quorvane post --data-dir $work/data --server news.t|news.two"
    "quorvane servers --data-dir $work/data remove |news.one news.two"
    "quorvane post --format |"
    "quorvane download --format |all exclude-moderated moderated"
    "quorvane servers a|add"
    "quorvane servers add news.example --k|--key-file"
    "quorvane post --qu|--quiet"
    "quorvane check last --v|--verbose"
    "quorvane post --groups |FILES"
)
for case in "${cases[@]}"; do
    line=${case%|*}
    want=${case##*|}
    got=$(complete_line "$line")
    if [[ $got != "$want" ]]; then
        echo "FAIL: '$line' offers '$got', expected '$want'"
        failures=$((failures + 1))
    else
        echo "ok: '$line'"
    fi
done
exit $((failures > 0))
