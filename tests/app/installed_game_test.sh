#!/usr/bin/env bash
# The installed game reads the content installed beside it, not the source
# tree's: a damaged installed file must be the one it complains about.
set -euo pipefail
build_dir=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build_dir" --prefix "$prefix" >/dev/null
test -x "$prefix/bin/zombie-waves"
test -f "$prefix/share/zombie-waves/content/waves.json"
cd /
"$prefix/bin/zombie-waves" sim --seconds 2 --quiet >/dev/null
echo '{' > "$prefix/share/zombie-waves/content/waves.json"
if output=$("$prefix/bin/zombie-waves" sim --seconds 2 --quiet 2>&1); then
  echo "the installed game ran on content it should have refused"; exit 1
fi
case "$output" in
  *"$prefix/share/zombie-waves/content/waves.json"*) echo "installed content found: ok" ;;
  *) echo "the installed game did not read its installed content: $output"; exit 1 ;;
esac
