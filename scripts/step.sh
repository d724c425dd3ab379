#!/usr/bin/env bash
# step.sh MESSAGE LOG COMMAND...: one line for one step of `make run`; the command's whole output goes to LOG,
# which is shown when the step fails.
set -uo pipefail
message=$1 log=$2
shift 2
mkdir -p "$(dirname "$log")"
printf '%s... ' "$message"
start=$SECONDS
"$@" >"$log" 2>&1
status=$?
if ((status == 0)); then
    printf 'done (%ds)\n' $((SECONDS - start))
    exit 0
fi
printf 'failed (exit code %d)\n' "$status"
lines=$(wc -l <"$log")
if ((lines > 200)); then
    echo "---- the errors and the last 60 of $lines lines of $log ----"
    grep -n -i -E 'error|fatal' "$log" | head -n 40
    echo "----"
    tail -n 60 "$log"
else
    echo "---- $log ----"
    cat "$log"
fi
echo "---- the whole output is in $log ----"
exit "$status"
