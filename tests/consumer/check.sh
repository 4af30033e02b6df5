# shellcheck shell=bash
# Sourced by the consumer tests (run.sh, run-windows.sh): checks on an installed
# kesmo and on a consumer's build and run, each reported as PASS or FAIL.

KESMO_CONSUMER_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=tests/common/report.sh
source "$KESMO_CONSUMER_DIR/../common/report.sh"

# check_installed_tree PREFIX SOURCE_ROOT LIBRARY...: the installed tree holds the
# headers a command needs, no header internal to a library, the libraries and the
# package, whose files name neither the source tree nor the project's warnings.
check_installed_tree() {
  local prefix="$1" source_root="$2"
  shift 2
  local path missing=""
  for path in include/kesmo/exchange/JwwGaibu.h include/kesmo/util/MyFunc.h \
    include/kesmo/util/Platform.h include/kesmo/dimension/Unit1.h "$@" \
    lib/cmake/kesmo/kesmoConfig.cmake lib/cmake/kesmo/kesmoConfigVersion.cmake \
    lib/cmake/kesmo/kesmoTargets.cmake; do
    [ -f "$prefix/$path" ] || missing+="$path "
  done
  if [ -z "$missing" ]; then report ok "installed: headers, libraries, package"; else
    report fail "installed tree" "missing $missing"; fi
  local internal
  internal="$(cd "$prefix" && find include -name '*.h' -exec sh -c \
    'head -n 3 "$1" | grep -q -i "internal to" && echo "$1"' _ {} \; | tr '\n' ' ')"
  if [ -z "$internal" ]; then report ok "installed: no internal header"; else
    report fail "installed: internal headers" "$internal"; fi
  local leaks
  leaks="$(grep -l -r -E -e "$source_root/|-W(all|extra|pedantic|error)" "$prefix/lib/cmake" |
    tr '\n' ' ')" || true
  if [ -z "$leaks" ]; then report ok "package names neither the source tree nor warning flags"; else
    report fail "package leaks the build" "$leaks"; fi
}

# check_compile_flags LABEL COMPILE_COMMANDS SOURCE_ROOT: the consumer's source was
# compiled as C++20 (the library asks for it), without the project's warning
# flags and without the source root as include folder (its util/, exchange/
# would clash with the consumer's folders).
check_compile_flags() {
  local label="$1" commands="$2" source_root="$3" problem
  problem="$(python3 - "$commands" "$source_root" <<'PY'
import json, re, shlex, sys
commands, root = sys.argv[1], sys.argv[2]
entry = next(e for e in json.load(open(commands)) if e["file"].endswith("circle_command.cpp"))
args = shlex.split(entry["command"])
problems = []
if not any(re.fullmatch(r"-std=(c|gnu)\+\+20", a) for a in args):
    problems.append("not C++20")
problems += [a for a in args if re.fullmatch(r"-W(all|extra|pedantic|error)", a)]
includes = [args[i + 1] if a in ("-I", "-isystem") else a[2:]
            for i, a in enumerate(args) if a in ("-I", "-isystem") or a.startswith("-I")]
problems += ["-I " + p for p in includes if p.rstrip("/") == root.rstrip("/")]
print(" ".join(problems))
PY
)"
  if [ -z "$problem" ]; then report ok "$label: C++20, no project warnings, no source root"; else
    report fail "$label: compile flags" "$problem"; fi
}

# check_command_run LABEL EXE FOLDER [RUNNER...]: the command, copied into FOLDER
# with samples/default.txt as its JWC_TEMP.TXT and run there, leaves the expected
# command file.
check_command_run() {
  local label="$1" exe="$2" folder="$3"
  shift 3
  mkdir -p "$folder"
  cp "$exe" "$folder/"
  cp "$KESMO_CONSUMER_DIR/../../samples/default.txt" "$folder/JWC_TEMP.TXT"
  if ! (cd "$folder" && "$@" "./$(basename "$exe")") >"$folder/run.log" 2>&1; then
    report fail "$label: the command failed" "$(head -n 3 "$folder/run.log")"
  elif ! cmp -s "$folder/JWC_TEMP.TXT" "$KESMO_CONSUMER_DIR/default.expected.txt"; then
    report fail "$label: JWC_TEMP.TXT differs from default.expected.txt" "$folder/JWC_TEMP.TXT"
  else
    report ok "$label: the command wrote the expected file"
  fi
}
