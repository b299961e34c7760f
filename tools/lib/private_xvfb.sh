# shellcheck shell=bash
# Sourced by the window scripts: checks the binary, makes a scratch folder ($work) and starts a
# private Xvfb server on a free display ($display); both go when the script exits. Commands
# prefixed with on_private_display run on it.
#   start_private_xvfb BINARY PRESET
start_private_xvfb() {
    local binary="$1" preset="$2"
    [ -x "$binary" ] || { echo "no $binary; run tools/build.sh $preset first" >&2; exit 1; }
    command -v Xvfb >/dev/null || { echo "Xvfb is missing; run tools/install-packages.sh" >&2; exit 1; }
    work="$(mktemp -d)"
    xvfb_pid=""
    trap '[ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null; rm -rf "$work"' EXIT

    # Xvfb picks a free display number and writes it to the given descriptor.
    exec 3>"$work/display"
    Xvfb -displayfd 3 -screen 0 1280x1400x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 1 50); do [ -s "$work/display" ] && break; sleep 0.1; done
    exec 3>&-
    [ -s "$work/display" ] || { echo "Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
    display=":$(head -n 1 "$work/display")"
}

on_private_display() {
    # The game in a window on that server, drawn by Mesa's software renderer.
    DISPLAY="$display" LIBGL_ALWAYS_SOFTWARE=1 SDL_VIDEODRIVER="" WAYLAND_DISPLAY="" "$@"
}
