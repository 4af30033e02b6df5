#!/usr/bin/env bash
# Another project's command on the exchange library (tests/consumer), built the
# three ways another project takes kesmo in, each run on samples/default.txt:
#   subdirectory  add_subdirectory of this checkout
#   fetch         FetchContent of this checkout's git repository at HEAD, by a
#                 file:// URL (no network; the committed tree, as a clone gets it)
#   package       find_package of the package that `cmake --install` puts into a prefix
# Before that, the installed tree is checked: exactly the public headers, each of
# which compiles on its own, the libraries and the package files.
# Usage: tests/consumer/run.sh BUILD   (BUILD: a configured build folder of this checkout)
set -euo pipefail
cd "$(dirname "$0")/../.."
root="$PWD"
build="$(realpath "${1:?usage: run.sh BUILD}")"
work="$build/consumer"
rm -rf "$work"
mkdir -p "$work"
# shellcheck source=tests/consumer/check.sh
source tests/consumer/check.sh

launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi

# --- the installed tree -----------------------------------------------------
cmake --build "$build" --target kesmo_util kesmo_exchange kesmo_dimension
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
check_installed_tree "$prefix" "$root" lib/libkesmo_util.a lib/libkesmo_exchange.a lib/libkesmo_dimension.a

for header in $(cd "$prefix/include" && find kesmo -name '*.h' | LC_ALL=C sort); do
  if echo "#include <$header>" | g++ -std=c++20 -fsyntax-only -Wall -Wextra -Werror \
      -I "$prefix/include" -x c++ - 2>"$work/header.log"; then
    report ok "<$header> compiles on its own"
  else
    report fail "<$header> does not compile on its own" "$(head -n 3 "$work/header.log")"
  fi
done

# --- the three ways ---------------------------------------------------------
# Configures and builds the consumer by one route, then checks what the build
# of the command was given and runs it.
consumer_build() {
  local route="$1"
  shift
  local dir="$work/$route"
  if ! cmake -S tests/consumer -B "$dir" -G Ninja -DCMAKE_EXPORT_COMPILE_COMMANDS=ON \
      "${launcher[@]}" -DKESMO_CONSUMER_ROUTE="$route" "$@" >"$dir.log" 2>&1 ||
    ! cmake --build "$dir" --target circle_command >>"$dir.log" 2>&1; then
    report fail "$route: the consumer does not build" "see $dir.log"
    return
  fi
  check_compile_flags "$route" "$dir/compile_commands.json" "$root"
  check_command_run "$route" "$dir/circle_command" "$work/run-$route"
  if [ "$route" != package ]; then
    # Inside another project only the libraries are defined, not the programs,
    # tests or benchmarks.
    local extra
    extra="$(cmake --build "$dir" --target help |
      grep -o -E '^(kesmo-host|kesmo_host|kesmo|test_[a-z0-9_]+|[a-z_]+_bench|differential_runs):' |
      tr '\n' ' ')" || true
    if [ -z "$extra" ]; then
      report ok "$route: only the libraries are built inside another project"
    else
      report fail "$route: more than the libraries inside another project" "$extra"
    fi
  fi
}

consumer_build subdirectory -DKESMO_CHECKOUT="$root"
consumer_build fetch -DKESMO_GIT_REPOSITORY="file://$root" -DKESMO_GIT_TAG="$(git rev-parse HEAD)"
consumer_build package -DCMAKE_PREFIX_PATH="$prefix"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
