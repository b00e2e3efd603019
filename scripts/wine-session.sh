# wine-session.sh: sourced by the scripts that run Windows programs under Wine on a private display.
#
# wine_session_start exports the environment of the project's 32-bit prefix, starts a private
# Xvfb as DISPLAY and one persistent, warmed-up wineserver that serves every Wine process until
# the script exits; then both are stopped, on Ctrl-C too. Runs in the same prefix take turns.
# Overridable: WINEPREFIX, WINEDEBUG, WINE_LANG.

wine_environment() {
  export WINEPREFIX=${WINEPREFIX:-$HOME/.wine-win32} WINEARCH=win32 WINEDEBUG=${WINEDEBUG:--all}
  export WINEDLLOVERRIDES="mscoree,mshtml=" LANG=${WINE_LANG:-zh_CN.UTF-8}
  unset LC_ALL
}

wine_session_start() {
  wine_environment
  if [ ! -f "$WINEPREFIX/.vellumo-ready" ]; then
    echo "wine-session: $WINEPREFIX is not set up; run scripts/bootstrap.sh" >&2
    exit 1
  fi
  _wine_tmp=$(mktemp -d)
  _wine_xvfb=""
  trap wine_session_end EXIT
  trap 'exit 130' INT TERM

  # One session per prefix at a time: a second one would share, then kill, the first one's
  # wineserver. Long-lived children get the lock descriptor closed, so a leftover process can
  # never hold the lock.
  exec {_wine_lock}>"${WINEPREFIX%/}.vellumo-lock"
  if ! flock -n "$_wine_lock"; then
    echo "wine-session: waiting for another Wine session in $WINEPREFIX" >&2
    flock "$_wine_lock"
  fi

  # A server still running here is a leftover (or someone's program): it would carry another
  # display and persistence setting, so it has to go.
  if ! timeout 10 wineserver -w; then
    echo "wine-session: stopping the wineserver still running in $WINEPREFIX" >&2
    wineserver -k; wineserver -w
  fi

  # Xvfb picks a free display itself and writes its number once it accepts clients.
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$_wine_tmp/display" \
    {_wine_lock}>&- >/dev/null 2>&1 &
  _wine_xvfb=$!
  for _ in $(seq 200); do
    [ -s "$_wine_tmp/display" ] && break
    kill -0 "$_wine_xvfb" 2>/dev/null || break
    sleep 0.05
  done
  if [ ! -s "$_wine_tmp/display" ]; then
    echo "wine-session: Xvfb did not start" >&2
    exit 1
  fi
  export DISPLAY=":$(head -n1 "$_wine_tmp/display")"

  # Start the server AND Wine's helper processes (services, the desktop window) here, detached
  # from every output pipe: started by the first test, they would inherit that test's pipe and
  # ctest would wait for it until the test's timeout.
  wineserver -p {_wine_lock}>&-
  wine cmd /c exit </dev/null >/dev/null 2>&1 {_wine_lock}>&-
}

wine_session_end() {
  wineserver -k 2>/dev/null
  wineserver -w 2>/dev/null
  if [ -n "$_wine_xvfb" ]; then
    kill "$_wine_xvfb" 2>/dev/null
    wait "$_wine_xvfb" 2>/dev/null
  fi
  rm -rf "$_wine_tmp"
}
