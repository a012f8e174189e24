#!/usr/bin/env bash
# Speed lives in the engine: prefetching and cache-line layout belong to the
# systems in src/platform/, and the game's components read their fields
# plainly. This reads the game folders for the tools of the former.
# Usage: plain_fields_test.sh SOURCE_DIR
set -uo pipefail
src=${1:?usage: plain_fields_test.sh SOURCE_DIR}
pattern='prefetch|alignas[[:space:]]*\(|hardware_destructive_interference_size'
found=0
for folder in waves zombies player weapons manager menu scenes; do
  [ -d "$src/$folder" ] || continue
  if matches=$(grep -rnE --include='*.h' --include='*.hpp' --include='*.cpp' "$pattern" "$src/$folder"); then
    echo "src/$folder tunes memory access:"
    echo "$matches"
    found=1
  fi
done
[ "$found" = 0 ] && echo "the game folders read their fields plainly"
exit "$found"
