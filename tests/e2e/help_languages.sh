#!/usr/bin/env bash
# The real program's --help in every language of po/LINGUAS, each chosen by LANGUAGE alone (no
# LC_ALL, LC_MESSAGES or LANG, no display): standard output is exactly the help as the
# language's catalogue gives it, which is not the English one, and a language without a
# catalogue gets the English help. The expected texts are built without the program: the help's
# paragraphs as xgettext finds them in the command line's source, each looked up in the
# catalogue compiled by msgfmt and read by Python's gettext, joined by an empty line as the
# program joins them.
# Usage: help_languages.sh path/to/korvalo source-folder
set -euo pipefail

game=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The help's paragraphs are the TrLater texts of the command line's source, in their order.
xgettext --from-code=UTF-8 --keyword= --keyword=TrLater --omit-header \
  --output="$work/help.pot" "$source/src/app/command_line.cpp"

# Writes the help as the catalogue $2 (a .mo file, or nothing for English) gives it into $1.
expected_help() {
  python3 - "$work/help.pot" "$@" <<'PY'
import ast
import gettext
import sys

pot, out = sys.argv[1], sys.argv[2]
paragraphs, parts, in_msgid = [], [], False
with open(pot, encoding="utf-8") as lines:
    for line in lines:
        line = line.strip()
        if line.startswith("msgid "):
            parts, in_msgid = [line[len("msgid "):]], True
        elif line.startswith('"') and in_msgid:
            parts.append(line)
        elif line.startswith("msgstr") and in_msgid:
            paragraphs.append("".join(ast.literal_eval(part) for part in parts))
            in_msgid = False
catalogue = gettext.NullTranslations()
if len(sys.argv) > 3:
    with open(sys.argv[3], "rb") as mo:
        catalogue = gettext.GNUTranslations(mo)
with open(out, "wb") as help_file:
    help_file.write("\n".join(catalogue.gettext(p) for p in paragraphs).encode("utf-8"))
PY
}

failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}

# Runs the program's --help with LANGUAGE=$1 as its whole environment, into $work/$1.out, and
# checks that it succeeds and says nothing on standard error.
help_under() {
  local status=0
  env -i LANGUAGE="$1" "$game" --help >"$work/$1.out" 2>"$work/$1.err" || status=$?
  [ "$status" -eq 0 ] || fail "LANGUAGE=$1: exit status $status"
  [ ! -s "$work/$1.err" ] || fail "LANGUAGE=$1: standard error: $(cat "$work/$1.err")"
}

expected_help "$work/en.expected"
[ -s "$work/en.expected" ] || fail "no help paragraphs found in the source"
help_under xx
cmp -s "$work/xx.out" "$work/en.expected" ||
  fail "LANGUAGE=xx (no catalogue) did not give the English help:
$(diff "$work/en.expected" "$work/xx.out")"

languages=()
while read -r lang; do
  [ -n "$lang" ] || continue
  languages+=("$lang")
  msgfmt --output-file="$work/$lang.mo" "$source/po/$lang.po"
  expected_help "$work/$lang.expected" "$work/$lang.mo"
  help_under "$lang"
  if cmp -s "$work/$lang.out" "$work/en.expected"; then
    fail "LANGUAGE=$lang: the help stayed English"
  elif ! cmp -s "$work/$lang.out" "$work/$lang.expected"; then
    fail "LANGUAGE=$lang: the help is not the catalogue's:
$(diff "$work/$lang.expected" "$work/$lang.out")"
  fi
done <"$source/po/LINGUAS"

[ "${#languages[@]}" -gt 0 ] || fail "po/LINGUAS names no language"
[ "$failed" -eq 0 ] &&
  echo "PASS: --help in ${languages[*]} as their catalogues give it, and English for xx"
exit "$failed"
