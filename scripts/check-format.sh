#!/usr/bin/env bash
# Fails when a tracked C++ source differs from what clang-format makes of it
# with the .clang-format at the root (the tree's style), and names the places;
# then runs shellcheck, following sourced files (-x, paths from the root), on
# every tracked shell script: the *.sh files and those without an extension
# whose first line starts a shell.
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

scripts=()
while IFS= read -r file; do
  if [[ "$file" == *.sh ]] ||
    { [[ "${file##*/}" != *.* ]] && [ -f "$file" ] && head -n 1 "$file" | grep -qE '^#!.*[/ ](ba)?sh$'; }; then
    scripts+=("$file")
  fi
done < <(git ls-files)
if ! shellcheck -x "${scripts[@]}"; then
  echo "shellcheck $(shellcheck --version | sed -n 's/^version: //p') found the above in the scripts." >&2
  exit 1
fi
echo "Shell scripts: ${#scripts[@]} pass shellcheck."
