#!/usr/bin/env bash
# Consumer stage: another project's command on the exchange library, built with
# add_subdirectory, FetchContent and find_package against this checkout and run
# (tests/consumer/run.sh). The Windows stage builds it against the Windows
# developer archive.
set -euo pipefail
cd "$(dirname "$0")/../.."
if [ ! -f build/CMakeCache.txt ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESMO_WERROR=ON
fi
bash tests/consumer/run.sh build
