#!/usr/bin/env bash
# The main command of the README: installs what is missing, builds the command and
# the stand-in host into build/, runs the command on the default sample drawing with
# its dialog confirmed as a user would (under a virtual X server when there is no
# display), and prints where the pictures are.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

echo "== building kesmo and kesmo-host into build/"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=g++ \
  -DKESMO_WERROR=ON > build-configure.log 2>&1 || { cat build-configure.log; exit 1; }
rm -f build-configure.log
cmake --build build --target kesmo kesmo-host -j "$(nproc)"

# The dialog keeps its entries in Quelt.dat beside the command. On a first run there
# is none, and OK would ask for the text style; the sample's settings choose the
# host's current text style and otherwise the dialog's defaults.
settings=()
if [ ! -e build/bin/Quelt.dat ]; then
  echo "== no build/bin/Quelt.dat yet: using samples/default.Quelt.dat"
  settings=(--settings samples/default.Quelt.dat)
fi

echo "== running the command on samples/default.txt"
out="$(pwd)/build/demo"
build/bin/kesmo-host run --drawing samples/default.txt "${settings[@]}" --out "$out" --confirm \
  --timeout 120

echo
echo "The dialog as the user saw it:  $out/dialog.png"
echo "The dimension the command drew: $out/result.png"
