# Sourced (POSIX sh) by every script that runs a Wine program. They all run
# in the project's own Wine prefix, build/wine, whatever WINEPREFIX the user
# has set: the user's own prefix, its running programs and its per-user files
# are never touched. `make clean` removes it with the rest of build/.
# The caller sets yolm_root to the project's folder (an absolute path).

WINEPREFIX="$yolm_root/build/wine"
WINEDEBUG=-all
export WINEPREFIX WINEDEBUG
# The prefix is a default one (64-bit, running 32-bit programs too), whatever
# the user's Wine settings ask for.
unset WINEARCH WINEDLLOVERRIDES

# Marks a prefix this project created; only such a prefix's server is stopped.
wine_prefix_stamp="$WINEPREFIX/.made_by_yolm"

# Creates the prefix on first use (some 15 seconds), once even when several
# programs start at the same time.
wine_prefix_ready() {
  [ -f "$wine_prefix_stamp" ] && return 0
  mkdir -p "$yolm_root/build"
  (
    flock 9
    if [ ! -f "$wine_prefix_stamp" ]; then
      echo "creating the project's Wine prefix in $WINEPREFIX" >&2
      wineboot -i >/dev/null 2>&1 </dev/null
      wineserver -w
      touch "$wine_prefix_stamp"
    fi
  ) 9>"$yolm_root/build/wine.lock"
}

# Stops the Wine server of the project's prefix, and with it every program in
# that prefix. A server started on another X display cannot open windows on
# this one, so the scripts stop it before and after their own display.
wine_prefix_stop() {
  [ -f "$wine_prefix_stamp" ] || return 0
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w >/dev/null 2>&1 || true
}

# The screen of every virtual X display the scripts start.
virtual_screen="-screen 0 1280x1024x24"

# Runs the calling bash script again, with its arguments, on a virtual X
# display of its own, also when the user has a display: no window opens on the
# user's desktop or takes its focus. Call it as `own_virtual_display "$0" "$@"`;
# in the script run again it returns at once.
own_virtual_display() {
  [ -n "${YOLM_VIRTUAL_DISPLAY:-}" ] && return 0
  export YOLM_VIRTUAL_DISPLAY=1
  exec xvfb-run -a -s "$virtual_screen" bash "$@"
}

# Runs a command in the prefix on a virtual X display of its own. The server
# is stopped before the display starts and again before it ends, so that no
# Wine program is left holding a display that has gone.
wine_on_virtual_display() {
  wine_prefix_ready
  wine_prefix_stop
  xvfb-run -a -s "$virtual_screen" sh -c \
    '"$@"; status=$?; wineserver -k >/dev/null 2>&1; wineserver -w >/dev/null 2>&1; exit $status' \
    wine_on_virtual_display "$@"
}
