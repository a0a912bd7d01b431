#!/usr/bin/env bash
# scripts/add-language on a copy of the assets: the shared table and one table
# per level, every key of English with its English text; the new language is
# offered and listed as untranslated by --check-assets (which still passes);
# names that are no language, English itself and an existing language are refused.
set -euo pipefail
root=${1:?repository root}
riddlebox=${2:?the riddlebox binary}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cp -r "$root/assets" "$tmp/assets"
fail() { echo "add-language: $*"; exit 1; }

"$root/scripts/add-language" Esperanto --assets "$tmp/assets" >"$tmp/out" || fail "the scaffold failed: $(cat "$tmp/out")"
python3 - "$tmp/assets/i18n" <<'PY' || exit 1
import json, os, sys
i18n = sys.argv[1]
en = json.load(open(f"{i18n}/English.json"))
eo = json.load(open(f"{i18n}/Esperanto.json"))
if set(eo) != set(en): sys.exit(f"add-language: shared keys differ: {set(en) ^ set(eo)}")
if eo["language.name"] != "Esperanto": sys.exit("add-language: language.name is not the placeholder name")
if any(eo[k] != en[k] for k in en if k != "language.name"): sys.exit("add-language: a shared text is not the English one")
levels = sorted(os.listdir(f"{i18n}/English"))
if len(levels) != 62 or sorted(os.listdir(f"{i18n}/Esperanto")) != levels:
    sys.exit(f"add-language: {len(os.listdir(f'{i18n}/Esperanto'))} level tables for {len(levels)} English ones")
for f in levels:
    if json.load(open(f"{i18n}/Esperanto/{f}")) != json.load(open(f"{i18n}/English/{f}")):
        sys.exit(f"add-language: {f} is not the English table")
PY

# The asset check passes and lists the new language's texts, "language.name" among them.
"$riddlebox" --check-assets --assets "$tmp/assets" >"$tmp/check" 2>&1 || fail "check-assets failed: $(cat "$tmp/check")"
grep -q '^check-assets: untranslated: Esperanto: [0-9]* of [0-9]* texts still read as in English: .*language\.name' "$tmp/check" ||
  fail "no untranslated listing: $(cat "$tmp/check")"
grep -q 'level01.riddle' "$tmp/check" || fail "level01.riddle is not listed"
for language in Spanish Russian Hindi Japanese Arabic; do
  ! grep -q "untranslated: $language:" "$tmp/check" || fail "$language is listed as untranslated: $(grep "$language" "$tmp/check")"
done

# A language translated in part lists only what is left.
python3 - "$tmp/assets/i18n" <<'PY'
import json, sys
p = f"{sys.argv[1]}/Esperanto.json"
t = json.load(open(p)); t["language.name"] = "Esperanto‑lingvo"; t["yes"] = "Jes"
json.dump(t, open(p, "w"), ensure_ascii=False, indent=2)
PY
"$riddlebox" --check-assets --assets "$tmp/assets" >"$tmp/check" 2>&1 || fail "check-assets failed: $(cat "$tmp/check")"
line=$(grep 'untranslated: Esperanto:' "$tmp/check")
case "$line" in *" yes"*|*language.name*) fail "translated keys still listed: $line" ;; esac

# Refused: no language name, a path, English, an existing language (nothing is overwritten).
for bad in "esperanto" "../Evil" "Klingon/x" "" "English" "Spanish"; do
  before=$(cd "$tmp/assets" && find . -type f -exec md5sum {} + | sort | md5sum)
  if "$root/scripts/add-language" "$bad" --assets "$tmp/assets" >/dev/null 2>&1; then fail "\"$bad\" was taken"; fi
  after=$(cd "$tmp/assets" && find . -type f -exec md5sum {} + | sort | md5sum)
  [ "$before" = "$after" ] || fail "\"$bad\" changed the assets"
done
echo "add-language: ok"
