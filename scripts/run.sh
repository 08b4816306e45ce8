#!/bin/sh
# Starts Kilotrak; on a machine without a display it starts it on a virtual one.
set -eu
program="$1"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec "$program"
fi
echo "No display found: starting Kilotrak on a virtual display (Xvfb)."
exec xvfb-run -a -s "-screen 0 1600x1000x24" "$program"
