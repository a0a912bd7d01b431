#!/usr/bin/env bash
# scripts/add-level on a copy of the gameplay scene: the level's three texts
# carry their keys, the English texts land in i18n/English/levelNN.json (other
# keys there kept), and running the same command again changes nothing.
set -euo pipefail
root=${1:?repository root}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/scenes" "$tmp/i18n/English"
cp "$root/assets/scenes/Gameplay.json" "$tmp/scenes/"
echo '{"level07.extra": "kept"}' > "$tmp/i18n/English/level07.json"
run() {
  "$root/scripts/add-level" 7 --riddle "Find the 🐞 ladybug" --hint "Pinch, then tap it" --done "Well done! 7 spots." \
    --scene "$tmp/scenes/Gameplay.json" >/dev/null
}
fail() { echo "add-level: $*"; exit 1; }
run
cp "$tmp/scenes/Gameplay.json" "$tmp/first.json"
cp "$tmp/i18n/English/level07.json" "$tmp/first-texts.json"
run
cmp -s "$tmp/scenes/Gameplay.json" "$tmp/first.json" || fail "a second run changed the scene"
cmp -s "$tmp/i18n/English/level07.json" "$tmp/first-texts.json" || fail "a second run changed the texts"
python3 - "$tmp" <<'PY' || exit 1
import json, sys
tmp = sys.argv[1]
texts = json.load(open(f"{tmp}/i18n/English/level07.json"))
want = {"level07.extra": "kept", "level07.riddle": "Find the 🐞 ladybug", "level07.hint": "Pinch, then tap it",
        "level07.done": "Well done! 7 spots."}
if texts != want: sys.exit(f"add-level: texts {texts}")
scene = json.load(open(f"{tmp}/scenes/Gameplay.json"))
handler = next(c for o in scene["objects"] if o.get("name") == "GameplayHandler" for c in o["components"]
               if c["type"] == "GameplayHandler")
index = json.load(open(f"{tmp}/config/levels.json"))
if index != {"scene": "scenes/Gameplay.json", "levels": len(handler["Levels"])}: sys.exit(f"add-level: index {index}")
def find(o, name):
    if o.get("name") == name: return o
    for c in o.get("children", []):
        r = find(c, name)
        if r: return r
for name, key in (("Riddle07", "level07.riddle"), ("Hint07", "level07.hint"), ("Done07", "level07.done")):
    o = next(filter(None, (find(r, name) for r in scene["objects"])), None)
    keys = [c.get("key") for c in (o or {}).get("components", []) if c["type"] == "LocalizedText"]
    if keys != [key]: sys.exit(f"add-level: {name} has keys {keys}")
PY
echo "add-level: keyed texts, English file, level index, idempotent"
