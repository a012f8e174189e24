#!/usr/bin/env bash
# Arrows point down: the engine layer (src/engine/) and the front end's
# drawing (src/render/) never include a game folder. The compiler cannot
# tell, since every folder sits on one include path, so this reads the
# include lines themselves. Usage: include_arrows_test.sh SOURCE_DIR
set -uo pipefail
src=${1:?usage: include_arrows_test.sh SOURCE_DIR}
game_folders='waves|zombies|player|weapons|manager|menu|scenes|app'
pattern="^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"](\.\./)*($game_folders)/"
found=0
for layer in engine render; do
  [ -d "$src/$layer" ] || { echo "no $src/$layer folder"; exit 1; }
  if matches=$(grep -rnE --include='*.h' --include='*.hpp' --include='*.cpp' "$pattern" "$src/$layer"); then
    echo "src/$layer includes a game folder:"
    echo "$matches"
    found=1
  fi
done
[ "$found" = 0 ] && echo "src/engine and src/render include no game folder"
exit "$found"
