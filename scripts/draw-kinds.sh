#!/usr/bin/env bash
# Draws the pictures of the fifteen entity kinds in docs/library.md: each sample
# command list docs/kinds/NN-kind.txt is returned by a stand-in command to
# kesmo-host, which draws it on docs/kinds/drawing.txt (scale 1:1, so the numbers
# of a sample are paper millimetres). The host's SVG is kept as NN-kind.svg and
# turned into the smaller NN-kind.png that the docs show.
# With --check nothing is written: each SVG is drawn again and compared with the
# committed one, so a change of the host's drawing that was not drawn again fails.
# Usage: scripts/draw-kinds.sh [--check] [kesmo-host]   (default build/bin/kesmo-host)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
check=false
if [ "${1:-}" = "--check" ]; then
  check=true
  shift
fi
host="$(realpath -m "${1:-$root/build/bin/kesmo-host}")"
kinds="$root/docs/kinds"
[ -x "$host" ] || { echo "draw-kinds: no kesmo-host at $host" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/command"
# The command answers with the sample: UTF-8 with its mark and CR LF, as a command writes.
# shellcheck disable=SC2016 # the $(...) is for the command's shell
printf '#!/bin/sh\ncd "$(dirname "$0")" && cp reply.txt JWC_TEMP.TXT\n' >"$work/command/answer.sh"
chmod +x "$work/command/answer.sh"

failed=0
for sample in "$kinds"/[0-9][0-9]-*.txt; do
  name="$(basename "$sample" .txt)"
  { printf '\xEF\xBB\xBF'; sed 's/$/\r/' "$sample"; } >"$work/command/reply.txt"
  out="$work/out/$name"
  if ! "$host" run --command "$work/command/answer.sh" --drawing "$kinds/drawing.txt" \
    --out "$out" --cancel >"$work/log" 2>&1 || ! grep -q '^drawn: ' "$work/log"; then
    echo "draw-kinds: $name was not drawn:" >&2
    cat "$work/log" >&2
    failed=1
    continue
  fi
  if grep -q '^not drawn: ' "$work/log"; then
    echo "draw-kinds: $name left entities out:" >&2
    cat "$work/log" >&2
    failed=1
  fi
  if $check; then
    if ! cmp -s "$out/result.svg" "$kinds/$name.svg"; then
      echo "draw-kinds: $name.svg differs from what the host draws now (run scripts/draw-kinds.sh):" >&2
      diff "$kinds/$name.svg" "$out/result.svg" >&2 || true
      failed=1
    fi
  else
    cp "$out/result.svg" "$kinds/$name.svg"
    rsvg-convert -w 800 -o "$kinds/$name.png" "$out/result.svg"
    echo "$kinds/$name.png"
  fi
done
exit "$failed"
