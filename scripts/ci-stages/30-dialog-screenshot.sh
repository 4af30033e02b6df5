#!/usr/bin/env bash
# The dialog on a virtual X display: a picture of it as docs/dialog.png, and
# Escape closing it without touching the exchange file.
set -euo pipefail
cd "$(dirname "$0")/../.."
bash scripts/dialog-screenshot.sh build docs/dialog.png
