# Sourced by .ci/run, scripts/run-tests and scripts/run-fuzz. `step NAME COMMAND...` runs one external command
# (or a function that is one command: `set -e` does not reach inside it) and records its wall time. The outermost
# script prints every step's time and the total as a table when it exits, so nested scripts add to one table.
if [ -z "${KV_STEP_TIMES:-}" ]; then
  KV_STEP_TIMES=$(mktemp)
  export KV_STEP_TIMES
  kv_steps_start=$(date +%s.%N)
  kv_steps_report() {
    local rc=$?
    local total
    total=$(awk -v a="$kv_steps_start" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f", b - a }')
    echo
    echo "== wall time of each step ($(nproc) cores)"
    echo "| step | seconds |"
    echo "| --- | ---: |"
    awk -F '\t' '{ printf "| %s%s | %s |\n", $1, ($3 == 0 ? "" : " (failed)"), $2 }' "$KV_STEP_TIMES"
    echo "| total | $total |"
    rm -f "$KV_STEP_TIMES"
    exit "$rc"
  }
  trap kv_steps_report EXIT
fi

step() {
  local name=$1 start rc=0 seconds
  shift
  start=$(date +%s.%N)
  "$@" || rc=$?
  seconds=$(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f", b - a }')
  printf '%s\t%s\t%s\n' "$name" "$seconds" "$rc" >>"$KV_STEP_TIMES"
  echo "== step $name: $seconds s$([ "$rc" = 0 ] || echo ", failed ($rc)")" >&2
  return "$rc"
}
