#!/usr/bin/env bash
# Builds the fuzz targets (preset "fuzz", clang) and runs each for SECONDS (default 300): the scene
# and asset loader seeded with every content file, the automation interface's command parser
# seeded with fuzz/corpus/drive. New inputs and any crash go under OUT (default build-fuzz/runs),
# never into the repository. Prints each target's executions; exits 1 if either found a crash.
#   bench/fuzz.sh [SECONDS] [OUT]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-300}
out=${2:-build-fuzz/runs}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc 2>/dev/null || echo 2)" --target scene_fuzz drive_fuzz >/dev/null
mkdir -p "$out/scene" "$out/drive" "$out/crashes"
find content -name '*.json' -size -200k | while read -r f; do cp "$f" "$out/scene/$(echo "$f" | tr / _)"; done
cp fuzz/corpus/drive/* "$out/drive/"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=1
status=0
for target in scene drive; do
  extra=()
  [ "$target" = drive ] && extra=(-max_len=512)
  if ! "build-fuzz/${target}_fuzz" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=4096 \
      -print_final_stats=1 -artifact_prefix="$out/crashes/$target-" "${extra[@]}" "$out/$target" \
      >"$out/$target.log" 2>&1; then
    echo "$target: FOUND A CRASH, see $out/$target.log and $out/crashes/" >&2
    status=1
  fi
  echo "$target: $(grep -m1 'number_of_executed_units' "$out/$target.log" | awk '{print $2}') executions"
done
exit "$status"
