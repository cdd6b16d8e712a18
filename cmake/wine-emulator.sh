#!/bin/sh
# Runs one Windows program under wine, for the build's listing of the tests
# and for the tests themselves.
#
#   wine-emulator.sh PREFIX WINE WINESERVER PROGRAM [ARGUMENT...]
#
# The wine server and wine's own services outlive the program that started
# them, and they inherit its output: CTest and the listing of the tests wait
# for that output to close, seconds after every program, or for good. So they
# are started here, once, with no output of anyone's, and the server stays up
# half a minute after its last program, serving every test of the run. The
# lock lets no program in before the prefix is ready.
set -e
export WINEPREFIX="$1" WINEDEBUG=-all
wine=$2
wineserver=$3
shift 3
mkdir -p "$WINEPREFIX"
(
  flock 9
  # Refused at once, with a status that is not 0, while a server runs. What
  # is started here must not keep the lock.
  if "$wineserver" -p30 </dev/null >/dev/null 2>&1 9>&-; then
    "$wine" wineboot </dev/null >/dev/null 2>&1 9>&- || true
  fi
) 9>"$WINEPREFIX/.quorvel-start.lock"
exec "$wine" "$@"
