#!/usr/bin/env bash
# A small lab played whole and as three shards (side by side through GNU
# parallel where it is installed, else one after another) merges back to the
# whole run's output byte for byte; a missing shard is refused.
set -euo pipefail
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
lab=(sim --players 5 --rounds 2 --seconds 12 --weapon 3 --seed 7 --json --quiet)

"$game" "${lab[@]}" > "$work/whole.json"
if command -v parallel >/dev/null; then
  echo "shards through GNU parallel"
  parallel --halt now,fail=1 "'$game' ${lab[*]} --shard {}/3 > '$work/shard-{}.json'" ::: 1 2 3
else
  echo "GNU parallel is not installed: shards one after another"
  for k in 1 2 3; do "$game" "${lab[@]}" --shard "$k/3" > "$work/shard-$k.json"; done
fi
"$game" lab merge "$work/shard-3.json" "$work/shard-1.json" "$work/shard-2.json" > "$work/merged.json"
cmp "$work/whole.json" "$work/merged.json"
echo "3 shards merged to the whole run's bytes: ok"

if "$game" lab merge "$work/shard-1.json" "$work/shard-3.json" > "$work/half.json" 2> "$work/said.txt"; then
  echo "two of three shards were merged"; exit 1
fi
grep -q '^lab merge: no file holds players 1, 4 (missing: shard 2 of 3)$' "$work/said.txt" || {
  echo "unexpected complaint: $(cat "$work/said.txt")"; exit 1; }
test ! -s "$work/half.json"
echo "a missing shard refused: ok"
