#!/usr/bin/env bash
# Runs every benchmark program built under BUILD_DIR/bench.
set -euo pipefail
build_dir=${1:-build/release}
# The benchmark programs do not sit beside the game's data, so tell them where it is.
repo=$(cd "$(dirname "$0")/.." && pwd)
export SPEARSTAND_CONTENT_DIR=${SPEARSTAND_CONTENT_DIR:-$repo/content}
export SPEARSTAND_ASSETS_DIR=${SPEARSTAND_ASSETS_DIR:-$(cd "$build_dir" && pwd)/assets}
found=0
while IFS= read -r -d '' exe; do
  found=1
  echo "== ${exe#"$build_dir"/}"
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$exe" --benchmark_min_time=0.2
done < <(find "$build_dir/bench" -type f -executable -not -path '*/CMakeFiles/*' -print0 2>/dev/null | sort -z)
if [ "$found" -eq 0 ]; then
  echo "run-benchmarks.sh: no benchmark programs under $build_dir/bench" >&2
  exit 1
fi
