#!/usr/bin/env bash
# Runs each content loader's fuzz target (built by `make fuzz` into build/fuzz) for SECONDS, seeded from the
# content folder, with its dictionary, and reports per target the inputs run and whether anything was found.
#   scripts/run-content-fuzzers.sh [SECONDS] [PARALLEL]
# The growing corpora stay in fuzz/corpus/<target>/ (not committed); a finding lands in fuzz/crash-<target>-crash-*
# (its kind, crash, leak, timeout or oom, after the target name). Exits 1 when any target found something.
set -u
seconds=${1:-60}
parallel=${2:-1}
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/fuzz
logs=$root/build/fuzz/logs
mkdir -p "$logs"

declare -A seeds=(
  [catalogue]="content/catalogue.json"
  [level]="content/levels/*.json"
  [rig]="content/characters/*.json"
  [background]="content/bgs/*.json"
  [sprite]="content/sprites/*.json content/ui/*.json"
  [animation_clip]="content/animations/*.json"
  [animator_controller]="content/animations/controllers/*.json"
  [recipe]="content/sounds/*.json"
  [projectile]="content/projectiles/*.json"
  [archer]="content/enemies/*.json"
)
targets=(catalogue level rig background sprite animation_clip animator_controller recipe projectile archer)

run_one() {
  local target=$1
  local files
  files=$(cd "$root" && ls $2 | sed "s|^|$root/|" | paste -sd, -)
  mkdir -p "$root/fuzz/corpus/$target"
  # Sprite files run to hundreds of kilobytes; longer inputs than that only slow the search down.
  "$build/${target}_fuzzer" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 -max_len=200000 \
    -print_final_stats=1 -dict="$root/fuzz/content/$target.dict" -seed_inputs="$files" \
    -artifact_prefix="$root/fuzz/crash-$target-" "$root/fuzz/corpus/$target" > "$logs/$target.log" 2>&1
}

running=0
for target in "${targets[@]}"; do
  run_one "$target" "${seeds[$target]}" &
  running=$((running + 1))
  if [ "$running" -ge "$parallel" ]; then
    wait -n
    running=$((running - 1))
  fi
done
wait

status=0
printf '%-22s %14s %10s %s\n' target inputs-run corpus findings
for target in "${targets[@]}"; do
  log=$logs/$target.log
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$')
  corpus=$(find "$root/fuzz/corpus/$target" -type f | wc -l)
  found=$(ls "$root/fuzz/crash-$target-"* 2>/dev/null | wc -l)
  if [ "$found" -gt 0 ] || grep -q 'ERROR: \|==ERROR\|deadly signal' "$log"; then
    status=1
    printf '%-22s %14s %10s %s\n' "$target" "${runs:-?}" "$corpus" "FOUND (see $log)"
  else
    printf '%-22s %14s %10s %s\n' "$target" "${runs:-?}" "$corpus" none
  fi
done
exit $status
