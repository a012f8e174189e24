#!/usr/bin/env bash
# Speed lives in the engine and Bullet behind its physics: no file outside
# the engine layer asks for memory ahead (prefetching), and no file outside
# its physics folder includes a Bullet header. The bench's bare-library
# baselines are the one exception: they time Bullet's own calls.
# Usage: engine_boundaries_test.sh SOURCE_DIR
set -uo pipefail
src=${1:?usage: engine_boundaries_test.sh SOURCE_DIR}
engine="$src/platform"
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

bullet="^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"](btBullet|BulletCollision/|BulletDynamics/|LinearMath/|bt[A-Z])"
if matches=$(grep -rnE "${sources[@]}" "$bullet" "$src" | grep -v -E "^($engine/physics|$src/app/bench)/"); then
  echo "a file outside the engine's physics includes a Bullet header:"
  echo "$matches"
  found=1
fi

[ "$found" = 0 ] && echo "prefetching stays in the engine and Bullet in its physics"
exit "$found"
