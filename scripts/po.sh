#!/usr/bin/env bash
# The translations' catalogues in po/.
#   bash scripts/po.sh update   extracts the template po/korvalo.pot from the sources and merges
#                               it into every po/LANG.po (new texts come in untranslated)
#   bash scripts/po.sh check    fails when the template is out of date with the sources, or a
#                               catalogue fails msgfmt --check or holds a fuzzy text; a text
#                               not yet translated is shown in English, as gettext does
set -euo pipefail
cd "$(dirname "$0")/.."

# Every file whose texts the player meets: the C++ sources that call Tr, TrW or TrLater, the
# page's script parts and the asset generator (the words painted on the buttons), which mark
# theirs N_, and the desktop entry; then the AppStream metadata, read by its own rules.
sources() {
  {
    grep -rlE --include='*.cpp' --include='*.h' '\b(Tr|TrW|TrLater)\(' src platform res || true
    grep -rlE --include='*.js' '\bN_\(' platform/host/web/site || true
    grep -rlE --include='*.py' '\bN_\(' tools/assets || true
  } | grep -v '^platform/core/translate\.h$' | LC_ALL=C sort
  echo data/korvalo.desktop.in
}

extract() {  # into $1
  local options=(--from-code=UTF-8 --add-comments=TRANSLATORS: --add-location=file
    --copyright-holder="The Korvalo developers" --package-name=Korvalo --msgid-bugs-address=https://github.com/korvalo/korvalo/issues
    --output="$1")
  sources | xargs xgettext "${options[@]}" --keyword=Tr --keyword=TrW --keyword=TrLater --keyword=N_
  sed -i "s/charset=CHARSET/charset=UTF-8/" "$1"
  xgettext "${options[@]}" --join-existing --its=/usr/share/gettext/its/metainfo.its \
    data/korvalo.metainfo.xml.in
  # The creation date would make every extraction differ from the last.
  sed -i '/^"POT-Creation-Date:/d' "$1"
}

case "${1:-}" in
  update)
    extract po/korvalo.pot
    while read -r lang; do
      msgmerge --quiet --update --backup=none --no-fuzzy-matching --add-location=file \
        "po/$lang.po" po/korvalo.pot
      # Texts the sources no longer have go; the history keeps them.
      msgattrib --no-obsolete --output-file="po/$lang.po" "po/$lang.po"
    done <po/LINGUAS
    ;;
  check)
    fresh=$(mktemp)
    trap 'rm -f "$fresh"' EXIT
    extract "$fresh"
    if ! diff -u po/korvalo.pot "$fresh"; then
      echo "po/korvalo.pot is out of date with the sources: run bash scripts/po.sh update" >&2
      exit 1
    fi
    status=0
    while read -r lang; do
      # Valid, every text of the template there, none fuzzy. Untranslated texts are listed: the
      # player meets them in English until the language's team translates them.
      if ! stats=$(msgfmt --check --statistics --output-file=/dev/null "po/$lang.po" 2>&1) ||
        ! msgcmp --use-untranslated "po/$lang.po" po/korvalo.pot || [[ $stats == *fuzzy* ]]; then
        echo "po/$lang.po: $stats" >&2
        status=1
      fi
    done <po/LINGUAS
    [[ $status == 0 ]] && grep -q . po/LINGUAS && while read -r lang; do
      msgfmt --statistics --output-file=/dev/null "po/$lang.po" 2>&1 | sed "s|^|po/$lang.po: |"
    done <po/LINGUAS
    exit "$status"
    ;;
  *)
    echo "usage: po.sh update | check" >&2
    exit 2
    ;;
esac
