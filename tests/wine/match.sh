#!/bin/sh
# A short refereed match under wine: pbrain-quorvel-search.exe, on one
# thread and then on two, against pbrain-quorvel.exe (the table), a few games
# each at a fixed time a move. Fails on any loss on time, illegal or
# forbidden move, error, exit or failed start, and when a match does not end.
#
#   match.sh MATCH RUNNER PREFIX WINE WINESERVER PROGRAMS [MS [GAMES]]
#
# MATCH is a Linux quorvel-match, RUNNER cmake/wine-emulator.sh, PROGRAMS
# the folder of the .exe files; MS the limit of one answer (200), GAMES the
# games of each match (2).
#
# The runner times each answer from the command to the answer line; wine's
# own start comes before, answered by START's OK outside any clock, and is
# paid once here, before the matches, so that a cold prefix never nears the
# runner's ten seconds for START.
set -eu
if [ $# -lt 6 ]; then
  echo "usage: match.sh MATCH RUNNER PREFIX WINE WINESERVER PROGRAMS [MS [GAMES]]" >&2
  exit 2
fi
match=$1
runner=$2
prefix=$3
wine=$4
wineserver=$5
programs=$6
time=${7:-200}
games=${8:-2}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The runner splits an engine command on whitespace and runs no shell: each
# engine is a script of its own, in a folder whose name has none.
engine() {
  name=$1
  shift
  {
    echo '#!/bin/sh'
    printf 'exec'
    printf " '%s'" "$runner" "$prefix" "$wine" "$wineserver" "$@"
    echo
  } >"$work/$name"
  chmod +x "$work/$name"
}
engine table "$programs/pbrain-quorvel.exe"
engine search "$programs/pbrain-quorvel-search.exe"
engine search-2 "$programs/pbrain-quorvel-search.exe" --threads 2

if ! echo END | "$work/table" >/dev/null 2>&1; then
  echo "match.sh: pbrain-quorvel.exe does not start under wine" >&2
  exit 1
fi

failed=0
for first in search search-2; do
  out="$work/records-$first"
  if ! "$match" --time "$time" --games "$games" --jobs 1 --out "$out" \
    "$work/$first" "$work/table" >"$work/summary" 2>&1; then
    cat "$work/summary"
    echo "match.sh: the match of $first failed" >&2
    exit 1
  fi
  cat "$out/summary.txt"
  # Every fault row must read 0 for both engines, and every game must be
  # counted.
  if ! awk -v games="$games" '
    /^(losses on time|illegal moves|forbidden moves|errors, exits, no start) / {
      rows++
      if ($(NF - 1) != 0 || $NF != 0) bad = 1
    }
    /^first engine:/ { played = $3 + $5 + $7 }
    END { exit (bad || rows != 4 || played != games) }
  ' "$out/summary.txt"; then
    echo "match.sh: $first against the table: a fault, or games missing" >&2
    failed=1
  fi
done
exit "$failed"
