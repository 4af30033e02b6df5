#!/usr/bin/env bash
# Another project's command on the exchange library (tests/consumer), one step
# per ctest test (label "consumer", tests/consumer/ConsumerTests.cmake):
#   install BUILD         `cmake --install` of BUILD into BUILD/consumer/prefix,
#                         and the installed tree checked: exactly the public
#                         headers, the libraries, the package and kesmo-host
#   header BUILD H        the installed public header H compiles on its own
#   route BUILD ROUTE     the consumer built by one of the three ways another
#                         project takes kesmo in, run on samples/default.txt:
#       subdirectory      add_subdirectory of this checkout
#       fetch             FetchContent of this checkout's git repository at HEAD,
#                         by a file:// URL (no network; the committed tree, as a
#                         clone gets it)
#       package           find_package of the installed package; its own test
#                         runs the command through its batch file with the
#                         installed kesmo-host (kesmo_add_command_test)
#   examples BUILD        examples/ configured as a project of its own against
#                         the installed package, built, and its tests run: each
#                         example through the installed kesmo-host, directly and
#                         through its batch file (kesmo_add_command_test)
# CXX, CMAKE_GENERATOR and CMAKE_CXX_COMPILER_LAUNCHER, when set, are those of
# BUILD, which the consumer builds take over.
set -euo pipefail
cd "$(dirname "$0")/../.."
root="$PWD"
step="${1:?usage: run.sh install|header|route|examples BUILD [HEADER|ROUTE]}"
build="$(realpath "${2:?usage: run.sh STEP BUILD}")"
work="$build/consumer"
prefix="$work/prefix"
export CMAKE_GENERATOR="${CMAKE_GENERATOR:-Ninja}"
# shellcheck source=tests/consumer/check.sh
source tests/consumer/check.sh

install_prefix() {
  rm -rf "$prefix"
  mkdir -p "$work"
  cmake --install "$build" --prefix "$prefix" >/dev/null
  check_installed_tree "$prefix" "$root" lib/libkesmo_util.a lib/libkesmo_exchange.a \
    lib/libkesmo_dimension.a bin/kesmo-host lib/cmake/kesmo/kesmoHostTargets.cmake \
    lib/cmake/kesmo/KesmoCommandTest.cmake lib/cmake/kesmo/KesmoRunCommandTest.cmake
  local listed installed
  listed="$(cd include && find kesmo -name '*.h' | LC_ALL=C sort | tr '\n' ' ')"
  installed="$(cd "$prefix/include" && find kesmo -name '*.h' | LC_ALL=C sort | tr '\n' ' ')"
  if [ "$listed" = "$installed" ]; then report ok "installed: exactly the headers of include/"; else
    report fail "installed headers differ from include/" "installed: $installed"; fi
}

header_alone() {
  local header="$1" log="$work/header-${1//\//_}.log"
  if echo "#include <$header>" | "${CXX:-c++}" -std=c++20 -fsyntax-only -Wall -Wextra \
      -Wpedantic -Wconversion -Werror -I "$prefix/include" -x c++ - 2>"$log"; then
    report ok "<$header> compiles on its own"
  else
    report fail "<$header> does not compile on its own" "$(head -n 5 "$log")"
  fi
}

# Configures and builds the consumer by one route, then checks what the build of
# the command was given and runs it.
consumer_build() {
  local route="$1"
  shift
  # The build folder stays from run to run: the consumer's own build of kesmo is
  # the slow part.
  local dir="$work/$route"
  rm -rf "$work/run-$route"
  if ! cmake -S tests/consumer -B "$dir" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON \
      -DKESMO_CONSUMER_ROUTE="$route" "$@" >"$dir.log" 2>&1 ||
    ! cmake --build "$dir" --target circle_command >>"$dir.log" 2>&1; then
    report fail "$route: the consumer does not build" "$(tail -n 20 "$dir.log")"
    return
  fi
  check_compile_flags "$route" "$dir/compile_commands.json" "$root"
  check_command_run "$route" "$dir/circle_command" "$work/run-$route"
  if [ "$route" = package ]; then
    if ctest --test-dir "$dir" --output-on-failure >"$dir-ctest.log" 2>&1; then
      report ok "package: kesmo_add_command_test runs the command through its batch file"
    else
      report fail "package: the consumer's command test" "$(tail -n 30 "$dir-ctest.log")"
    fi
  else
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

# The examples as another project builds them from the installed package, and
# their tests: two for each of the four (run directly and through the batch file).
examples_from_prefix() {
  local dir="$work/examples" expected=8 listed
  if ! cmake -S examples -B "$dir" -DCMAKE_PREFIX_PATH="$prefix" >"$dir.log" 2>&1 ||
    ! cmake --build "$dir" >>"$dir.log" 2>&1; then
    report fail "examples: do not build against the installed package" "$(tail -n 20 "$dir.log")"
    return
  fi
  listed="$(ctest --test-dir "$dir" -N | grep -c -E '^ *Test +#')" || true
  if [ "$listed" -ne "$expected" ]; then
    report fail "examples: $listed tests instead of $expected" "$(tail -n 20 "$dir.log")"
  elif ctest --test-dir "$dir" --output-on-failure >"$dir-ctest.log" 2>&1; then
    report ok "examples: $listed tests pass with the installed kesmo-host (kesmo_add_command_test)"
  else
    report fail "examples: tests against the installed package" "$(tail -n 30 "$dir-ctest.log")"
  fi
}

case "$step" in
  install) install_prefix ;;
  examples) examples_from_prefix ;;
  header) header_alone "${3:?usage: run.sh header BUILD HEADER}" ;;
  route)
    case "${3:?usage: run.sh route BUILD ROUTE}" in
      subdirectory) consumer_build subdirectory -DKESMO_CHECKOUT="$root" ;;
      fetch)
        consumer_build fetch -DKESMO_GIT_REPOSITORY="file://$root" \
          -DKESMO_GIT_TAG="$(git rev-parse HEAD)" ;;
      package) consumer_build package -DCMAKE_PREFIX_PATH="$prefix" ;;
      *) echo "unknown route $3" >&2; exit 2 ;;
    esac ;;
  *) echo "unknown step $step" >&2; exit 2 ;;
esac
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
