#!/usr/bin/env bash
# Runs a command on a virtual X display of its own (scripts/lib/xvfb.sh) and
# ends the display after it; the exit code is the command's.
# Usage: scripts/with-xvfb.sh WIDTHxHEIGHTxDEPTH COMMAND [ARGUMENT]...
set -euo pipefail
screen="${1:?usage: with-xvfb.sh WIDTHxHEIGHTxDEPTH COMMAND [ARGUMENT]...}"
shift
# shellcheck source=scripts/lib/xvfb.sh
source "$(dirname "$0")/lib/xvfb.sh"
folder="$(mktemp -d /tmp/kesmo-xvfb.XXXXXX)"
cleanup() {
  stop_xvfb
  rm -rf "$folder"
}
trap cleanup EXIT
start_xvfb "$folder" "$screen"
"$@"
