# What the end-to-end scripts share. Source it from a script in tests/e2e/:
#   . "$(dirname "$0")/lib/common.bash"
# It is not a test itself (ctest runs tests/e2e/*.sh only).

fail() {
    echo "FAIL: $*"
    exit 1
}

# e2e_window PID [SECONDS]: the id of the game's visible window, once it shows. xdotool's own --sync
# wait dies on a window that goes away while it asks about it (the X server answers BadWindow), as a
# window being mapped or a splash being replaced can: ask again instead, until the game's window
# answers by its name. Fails when the game (PID) exits first or nothing shows within SECONDS (60).
e2e_window() {
    local pid=$1 seconds=${2:-60} i id
    for ((i = 0; i < seconds * 10; i++)); do
        id=$(xdotool search --onlyvisible --name '^Bladeband' 2>/dev/null | head -n 1) || id=
        if [[ -n $id ]] && xdotool getwindowname "$id" >/dev/null 2>&1; then
            echo "$id"
            return 0
        fi
        kill -0 "$pid" 2>/dev/null || fail "the game exited before its window showed"
        sleep 0.1
    done
    fail "the game's window did not show within $seconds s"
}

# e2e_newest_dump DIR PREFIX: the dump DIR/PREFIX-N.json with the largest frame number N ("" when
# there is none). Only the file's own name is read, so a folder whose name holds a "-" or a digit
# cannot mislead it.
e2e_newest_dump() {
    local best="" best_frame=-1 f n
    for f in "$1/$2"-*.json; do
        [[ -e $f ]] || continue
        n=${f##*/}
        n=${n#"$2"-}
        n=${n%.json}
        [[ $n =~ ^[0-9]+$ ]] || continue
        if ((10#$n > best_frame)); then
            best_frame=$((10#$n))
            best=$f
        fi
    done
    echo "$best"
}

# e2e_wait_file FILE PID [SECONDS]: waits for a file the game writes (a scene dump is written whole,
# under a temporary name first), failing when the game exits before it or SECONDS (90) pass.
e2e_wait_file() {
    local file=$1 pid=$2 seconds=${3:-90} i
    for ((i = 0; i < seconds * 10; i++)); do
        [[ -f $file ]] && return 0
        kill -0 "$pid" 2>/dev/null || { [[ -f $file ]] && return 0; fail "the game exited before writing $file"; }
        sleep 0.1
    done
    fail "the game did not write $file within $seconds s"
}

# e2e_centre DUMP PATH: the centre of a UI element's screen rectangle in a scene dump, as "X Y" in
# window pixels from the top-left corner, where xdotool aims; status 1 when the dump has no such
# element.
e2e_centre() {
    python3 - "$1" "$2" <<'PY'
import json, sys
dump = json.load(open(sys.argv[1]))
for o in dump["objects"]:
    if o["path"] == sys.argv[2] and "screenRect" in o:
        x, y, w, h = o["screenRect"]  # pixels from the bottom-left corner, as the game counts them
        print(round(x + w / 2), round(dump["screen"][1] - (y + h / 2)))
        sys.exit(0)
sys.exit(1)
PY
}

# e2e_click WINDOW DUMP PATH: a click at the centre of a UI element where the dump shows it. A moved
# or renamed button fails the test by name instead of clicking on nothing.
e2e_click() {
    local xy
    xy=$(e2e_centre "$2" "$3") || fail "no UI element \"$3\" in ${2##*/}"
    # shellcheck disable=SC2086 # "X Y": two words on purpose
    xdotool mousemove --window "$1" $xy click 1
}
