#!/usr/bin/env bash
# Speed lives in the engine and Bullet behind its physics: no file outside
# the engine layer asks for memory ahead (prefetching), the game's
# components read their fields plainly (no cache-line layout, no prefetch of
# any kind), and no file outside its physics folder includes a Bullet
# header. The bench's bare-library baselines are the one exception to the
# last: they time Bullet's own calls.
# Usage: engine_boundaries_test.sh SOURCE_DIR
set -uo pipefail
src=${1:?usage: engine_boundaries_test.sh SOURCE_DIR}
engine="$src/engine"
[ -d "$engine" ] || { echo "no $engine folder"; exit 1; }
sources=(--include='*.h' --include='*.hpp' --include='*.cpp')
found=0

prefetching='prefetch_(bytes|bytes_to_write|span)[[:space:]]*\(|__builtin_prefetch|math/prefetch\.h'
if matches=$(grep -rnE "${sources[@]}" --exclude-dir="$(basename "$engine")" "$prefetching" "$src" |
             grep -v "^$engine/"); then
  echo "a file outside the engine calls a prefetch helper:"
  echo "$matches"
  found=1
fi

tuning='prefetch|alignas[[:space:]]*\(|hardware_destructive_interference_size'
for folder in waves zombies player weapons manager menu scenes; do
  [ -d "$src/$folder" ] || continue
  if matches=$(grep -rnE "${sources[@]}" "$tuning" "$src/$folder"); then
    echo "src/$folder tunes memory access:"
    echo "$matches"
    found=1
  fi
done

bullet="^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"](btBullet|BulletCollision/|BulletDynamics/|LinearMath/|bt[A-Z])"
if matches=$(grep -rnE "${sources[@]}" "$bullet" "$src" | grep -v -E "^($engine/physics|$src/app/bench)/"); then
  echo "a file outside the engine's physics includes a Bullet header:"
  echo "$matches"
  found=1
fi

[ "$found" = 0 ] && echo "prefetching stays in the engine, the game folders read their fields plainly and Bullet stays in its physics"
exit "$found"
