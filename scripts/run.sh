#!/usr/bin/env bash
# Starts the game: windowed when there is a display, otherwise the demo scenario headless with a transcript.
set -euo pipefail
cd "$(dirname "$0")/.."
binary="${1:-build/chalkline}"

if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" || -n "${SDL_VIDEODRIVER:-}" ]]; then
    # exit code 3: the window or its OpenGL context could not be made; the demo still shows the game
    status=0
    "$binary" || status=$?
    [[ "$status" != 3 ]] && exit "$status"
    echo "The window could not be opened: playing scenarios/demo.txt headless instead."
else
    echo "No display (DISPLAY, WAYLAND_DISPLAY and SDL_VIDEODRIVER are unset): playing scenarios/demo.txt headless."
fi
echo "Each command of the script is followed by the game's answer."
echo
data_dir="$(mktemp -d)"  # a fresh player every time, so the demo always plays the same way
trap 'rm -rf "$data_dir"' EXIT

# Commands and answers pair up one to one: comments and blank lines get no answer.
mapfile -t commands < <(sed -e 's/#.*//' -e 's/[[:space:]]*$//' scenarios/demo.txt | grep -v '^[[:space:]]*$')
status=0
mapfile -t answers < <("$binary" --headless --script scenarios/demo.txt --data-dir "$data_dir" --seed 1; echo "exit $?")
for i in "${!answers[@]}"; do
    line="${answers[$i]}"
    if [[ "$line" == exit\ * ]]; then
        status="${line#exit }"
        break
    fi
    printf '> %s\n' "${commands[$i]:-}"
    if (( ${#line} > 400 )); then line="${line:0:400} ..."; fi
    printf '  %s\n' "$line"
done
echo
if [[ "$status" == 0 ]]; then echo "Demo finished."; else echo "Demo stopped with exit code $status."; fi
exit "$status"
