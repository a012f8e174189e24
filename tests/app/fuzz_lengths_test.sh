#!/usr/bin/env bash
# Each fuzz target may grow its inputs past the largest shipped file it
# reads, so that the fuzzer can try a longer one.
set -euo pipefail
cd "$(dirname "$0")/../.."
status=0
while read -r target length; do
  name=${target%_fuzz}
  case $name in
    animator) files=(content/animators/*.json) ;;
    figures | clips) files=(content/"$name"/*.json) ;;
    records | replay) continue ;;
    *) files=("content/$name.json") ;;
  esac
  largest=$(stat -c %s "${files[@]}" | sort -n | tail -1)
  if [ "$length" -le "$largest" ]; then
    echo "$target: inputs up to $length bytes, but the shipped files run to $largest"; status=1
  fi
done < <(scripts/fuzz --lengths)
[ $status -eq 0 ] && echo "every fuzz target covers its largest shipped file"
exit $status
