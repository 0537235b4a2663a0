# Sourced by the test and benchmark scripts: start_xvfb starts a private virtual X display,
# waits until it accepts clients and exports DISPLAY; its process id is left in xvfb_pid for
# the caller to end. Xvfb picks a free display number itself and tells it once ready, so two
# runs at once never race for the same display.
start_xvfb() {
    local ready
    ready=$(mktemp -u)
    mkfifo "$ready"
    Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$ready" >/dev/null 2>&1 &
    xvfb_pid=$!
    local number
    read -r number <"$ready"
    rm -f "$ready"
    export DISPLAY=":${number}"
}
