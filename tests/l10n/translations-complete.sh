#!/usr/bin/env bash
# Whether a translation file holds every text of the sources, translated: lupdate reads the
# folders into a copy of the file, which then must have no unfinished entry (a text new in
# the sources, or one left untranslated) and no vanished or obsolete one (a text the sources
# no longer have). The file itself is not touched. Of the folders' scripts (the statistics
# page's), lupdate reads those that write texts (qsTranslate, QT_TRANSLATE_NOOP), and must read
# them to the end: a script it cannot parse would lose the texts after the place it stopped.
# Usage: translations-complete.sh LUPDATE FILE.ts FOLDER...
set -euo pipefail
lupdate=$1 ts=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
copy="$work/$(basename "$ts")"
cp "$ts" "$copy"
sources=()
for folder in "$@"; do
  while IFS= read -r -d '' file; do sources+=("$file"); done < <(find "$folder" \( -name '*.cpp' -o -name '*.h' \) -print0)
  while IFS= read -r -d '' file; do
    grep -qE 'qsTranslate|QT_TRANSLATE_NOOP' "$file" && sources+=("$file")
  done < <(find "$folder" -name '*.js' -print0)
done
"$lupdate" -silent -locations none "${sources[@]}" -ts "$copy" >"$work/lupdate.log" 2>&1 || {
  cat "$work/lupdate.log"
  exit 1
}
if grep -q 'error:' "$work/lupdate.log"; then
  echo "lupdate could not read every source:"
  cat "$work/lupdate.log"
  exit 1
fi
status=0
for kind in unfinished vanished obsolete; do
  count=$(grep -c "type=\"$kind\"" "$copy" || true)
  if [ "$count" -ne 0 ]; then
    echo "$(basename "$ts"): $count $kind entries:"
    grep -B3 "type=\"$kind\"" "$copy" | grep '<source>' | sed 's/^ */  /'
    status=1
  fi
done
# A plural entry needs all its forms.
if grep -q '<numerusform></numerusform>' "$copy"; then
  echo "$(basename "$ts"): a plural form is empty"
  status=1
fi
[ $status -eq 0 ] && echo "$(basename "$ts"): every text translated"
exit $status
