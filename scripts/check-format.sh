#!/usr/bin/env bash
# Fails when a tracked C++ source differs from what clang-format makes of it
# with the .clang-format at the root (the tree's style), and names the places.
# Formatting follows Debian 12's clang-format (version 14); other versions may
# disagree on details.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
if ! clang-format --dry-run --Werror "${files[@]}"; then
  echo "Unformatted code (clang-format $(clang-format --version | grep -o '[0-9][0-9.]*' | head -n 1))." >&2
  echo "Format a file with: clang-format -i FILE" >&2
  exit 1
fi
echo "Formatting: ${#files[@]} files as .clang-format says."
