#!/usr/bin/env bash
# Fails when src/platform includes a header of the game layers.
src=${1:?source folder}
hits=$(grep -rnE '#include\s+"(core|navigation|rewards|ads|analytics|puzzles|drag|levels|app)/' "$src/platform" || true)
if [ -n "$hits" ]; then
  echo "platform includes game headers:"; echo "$hits"; exit 1
fi
echo "layers: platform is clean"
