# Sourced by .ci/run, scripts/run-tests and scripts/run-fuzz. `step NAME COMMAND...` runs one external command
# (or a function that is one command: `set -e` does not reach inside it) and records its wall time. The outermost
# script prints every step's time and the total as a table when it exits, so nested scripts add to one table.
if [ -z "${KV_STEP_TIMES:-}" ]; then
  KV_STEP_TIMES=$(mktemp)
  export KV_STEP_TIMES
  kv_steps_start=$(date +%s.%N)
  kv_steps_report() {
    local kv_rc=$? kv_total
    kv_total=$(awk -v a="$kv_steps_start" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f", b - a }')
    echo
    echo "== wall time of each step ($(nproc) cores)"
    echo "| step | seconds |"
    echo "| --- | ---: |"
    awk -F '\t' '{ printf "| %s%s | %s |\n", $1, ($3 == 0 ? "" : " (failed)"), $2 }' "$KV_STEP_TIMES"
    echo "| total | $kv_total |"
    rm -f "$KV_STEP_TIMES"
    exit "$kv_rc"
  }
  trap kv_steps_report EXIT
fi

# Its locals carry a prefix: bash scopes them dynamically, so the command, when it is a function, would see
# them in place of the caller's variables of the same name.
step() {
  local kv_step_name=$1 kv_step_start kv_step_rc=0 kv_step_seconds
  shift
  kv_step_start=$(date +%s.%N)
  "$@" || kv_step_rc=$?
  kv_step_seconds=$(awk -v a="$kv_step_start" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f", b - a }')
  printf '%s\t%s\t%s\n' "$kv_step_name" "$kv_step_seconds" "$kv_step_rc" >>"$KV_STEP_TIMES"
  echo "== step $kv_step_name: $kv_step_seconds s$([ "$kv_step_rc" = 0 ] || echo ", failed ($kv_step_rc)")" >&2
  return "$kv_step_rc"
}
