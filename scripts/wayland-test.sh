#!/usr/bin/env bash
# Runs the Wayland test program (build/tests/lomvirexta_wayland_test) under a headless
# sway, on Qt's native Wayland platform, as a login would run it: its own user, its own
# runtime folder and session bus. sway does not run as root, so as root the script
# makes an unprivileged user for it.
#   bash scripts/wayland-test.sh [BUILD]
# Ends non-zero when a test fails or the compositor does not come up; skips with a
# line saying why only where sway or wl-clipboard is not installed.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
program=$build/tests/lomvirexta_wayland_test
user=lomvirexta-wayland

for tool in sway wl-copy wtype dbus-run-session; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIPPED: the Wayland tests need $tool, which is not installed"
        exit 0
    fi
done
[[ -x $program ]] || { echo "no test program at $program" >&2; exit 1; }

# The run's own folder, which the user owns: the runtime folder, a home, and a copy of
# the test program, so that the build tree's owner and modes do not matter.
home=$(mktemp -d /tmp/lomvirexta-wayland.XXXXXX)
trap 'rm -rf "$home"' EXIT
mkdir -m 0700 "$home/runtime"
cp "$program" "$home/"
cat >"$home/sway.conf" <<'EOF'
output HEADLESS-1 resolution 1280x800
focus_on_window_activation focus
# No XWayland: it would make /tmp/.X11-unix for this user, where the X servers of
# others expect it to be root's.
xwayland disable
EOF

cat >"$home/session.sh" <<'EOF'
# Inside the session bus: the compositor, a keyboard on its seat, then the tests.
set -u
cd "$HOME"
sway -c "$HOME/sway.conf" >"$HOME/sway.log" 2>&1 &
sway_pid=$!
socket=""
for _ in $(seq 100); do
    socket=$(cd "$XDG_RUNTIME_DIR" && ls wayland-* 2>/dev/null | grep -v lock | head -1 || true)
    [[ -n $socket ]] && break
    sleep 0.1
done
if [[ -z $socket ]]; then
    echo "sway did not start:" >&2
    cat "$HOME/sway.log" >&2
    kill "$sway_pid" 2>/dev/null
    exit 1
fi
export WAYLAND_DISPLAY=$socket
# A headless seat has no keyboard, and without one no window is ever focused: a
# virtual keyboard that does nothing but stay gives it one.
wtype -s 3600000 >/dev/null 2>&1 &
keyboard_pid=$!
sleep 0.5
QT_QPA_PLATFORM=wayland timeout 300 "$HOME/lomvirexta_wayland_test"
status=$?
kill "$keyboard_pid" "$sway_pid" 2>/dev/null
wait "$sway_pid" 2>/dev/null
[[ $status -ne 0 ]] && tail -20 "$HOME/sway.log" >&2
exit $status
EOF

run_as=()
if [[ $(id -u) -eq 0 ]]; then
    id "$user" >/dev/null 2>&1 || useradd --system --no-create-home --shell /usr/sbin/nologin "$user"
    chown -R "$user:" "$home"
    run_as=(runuser -u "$user" --)
fi
chmod 0755 "$home"
echo "== Wayland tests under a headless sway"
"${run_as[@]}" env -i PATH=/usr/local/bin:/usr/bin:/bin HOME="$home" XDG_RUNTIME_DIR="$home/runtime" \
    LC_ALL=C.UTF-8 WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
    timeout 600 dbus-run-session -- bash "$home/session.sh"
