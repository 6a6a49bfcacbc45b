#!/usr/bin/env bash
# Whether a translation file holds every text of the sources, translated: lupdate reads the
# folders into a copy of the file, which then must have no unfinished entry (a text new in
# the sources, or one left untranslated) and no vanished or obsolete one (a text the sources
# no longer have). The file itself is not touched.
# Usage: translations-complete.sh LUPDATE FILE.ts FOLDER...
set -euo pipefail
lupdate=$1 ts=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
copy="$work/$(basename "$ts")"
cp "$ts" "$copy"
"$lupdate" -silent -locations none -extensions cpp,h "$@" -ts "$copy" >"$work/lupdate.log" 2>&1 || {
  cat "$work/lupdate.log"
  exit 1
}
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
