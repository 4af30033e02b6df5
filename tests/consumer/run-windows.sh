#!/usr/bin/env bash
# The Windows developer archive as another project's author gets it: unpacked
# into a folder, it holds the package, the libraries, the headers and the
# notices, and tests/consumer built against it with mingw-w64 (find_package)
# runs under Wine and writes the expected command file.
# Usage: tests/consumer/run-windows.sh path/to/kesmo-dev-windows-x86_64.zip
set -euo pipefail
archive="$(realpath "${1:?usage: run-windows.sh ARCHIVE}")"
cd "$(dirname "$0")/../.."
root="$PWD"
# shellcheck source=tests/consumer/check.sh
source tests/consumer/check.sh
# shellcheck source=tests/win32/wine-env.sh
source tests/win32/wine-env.sh
kesmo_wine_test_start consumer

unzip -q "$archive" -d "$work"
prefix="$work/kesmo-dev"
check_installed_tree "$prefix" "$root" lib/libkesmo_util.a lib/libkesmo_exchange.a \
  lib/libkesmo_dimension.a share/doc/kesmo/LICENSE share/doc/kesmo/licenses/mingw-w64.txt \
  share/doc/kesmo/licenses/gcc-runtime.txt share/doc/kesmo/licenses/GPL-3.txt

launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
# The toolchain file looks for packages only below the cross root, so the
# package's folder is named directly.
dir="$work/build"
if cmake -S tests/consumer -B "$dir" -G Ninja -DCMAKE_EXPORT_COMPILE_COMMANDS=ON "${launcher[@]}" \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -Dkesmo_DIR="$prefix/lib/cmake/kesmo" >"$work/build.log" 2>&1 &&
  cmake --build "$dir" --target circle_command >>"$work/build.log" 2>&1; then
  check_compile_flags "mingw-w64 package" "$dir/compile_commands.json" "$root"
  check_command_run "mingw-w64 package under Wine" "$dir/circle_command.exe" "$work/run" wine
else
  report fail "mingw-w64 package: the consumer does not build" "$(tail -n 20 "$work/build.log")"
fi

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
