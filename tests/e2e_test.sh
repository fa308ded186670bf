#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program under a real X server: type a frequency, select and copy a result it gives, copy
# the coil calculator's address with a double click, read the clipboard from outside each time, then
# leave with Exit and check the exit code.
set -euo pipefail
program=$1

display=
for n in $(seq 90 140); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=:$n; break; fi
done
[ -n "$display" ] || { echo "no free X display"; exit 1; }

Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
app=
cleanup() {
    [ -n "$app" ] && kill "$app" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
export DISPLAY=$display
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done

"$program" &
app=$!
window=$(timeout 10 xdotool search --sync --name '^Pendrake$' | head -n 1)
[ -n "$window" ] || { echo "FAIL: no window"; exit 1; }
sleep 0.5

# Places inside the window, from its layout.
xdotool mousemove --window "$window" 174 17 click 1      # frequency box
xdotool key --window "$window" ctrl+a
xdotool type --window "$window" --delay 30 "7.1"
xdotool key --window "$window" Tab
sleep 0.3
kill -0 "$app" || { echo "FAIL: the program ended while typing"; exit 1; }

# The half wavelength for 7.1 MHz, selected with the mouse and copied.
xdotool mousemove --window "$window" 192 215 mousedown 1 mousemove --window "$window" 300 215 mouseup 1
xdotool key --window "$window" ctrl+c
sleep 0.3
selected=$(timeout 5 xclip -o -selection clipboard || true)
if [ "$selected" != "2111.21cm" ]; then echo "FAIL: the half wavelength reads '$selected'"; exit 1; fi

echo -n "something else" | xclip -selection clipboard
xdotool mousemove --window "$window" 60 191 click --repeat 2 --delay 80 1   # the address label
sleep 0.5
copied=$(timeout 5 xclip -o -selection clipboard)
expected="https://hamwaves.com/inductance/en/index.html#input"
if [ "$copied" != "$expected" ]; then echo "FAIL: clipboard holds '$copied'"; exit 1; fi

xdotool mousemove --window "$window" 354 523 click 1    # Exit
status=
for _ in $(seq 50); do
    if ! kill -0 "$app" 2>/dev/null; then wait "$app" && status=0 || status=$?; break; fi
    sleep 0.1
done
app=
[ "$status" = 0 ] || { echo "FAIL: the program did not end with 0 after Exit (status '${status:-running}')"; exit 1; }
echo "end to end: typed, copied a result and the address, left with exit code 0"
