# shellcheck shell=bash
# Sourced by bench/dump_compare.sh and bench/run_reader_bench.sh: builds one
# version of the library and bench/model_dump of this tree against it.
# kesmo_build_reader WHAT WORK prints the model dump's path, where WHAT is a git
# revision of this repository or a source folder, and WORK the folder that keeps
# the builds (a revision is exported once into WORK/rev-<hash>/src). Run from
# the repository root.

# _kesmo_build_step WHAT LOG COMMAND... runs one step of building WHAT with its
# output in LOG; when it fails, says where to look and fails.
_kesmo_build_step() {
  local what="$1" log="$2"
  shift 2
  "$@" > "$log" 2>&1 || { echo "building the reader of $what failed: see $log" >&2; return 1; }
}

kesmo_build_reader() {
  local what="$1" work="$2" src label
  if [ -d "$what" ]; then
    src="$(cd "$what" && pwd)"
    label="tree-$(printf '%s' "$src" | sha1sum | cut -c1-12)"
  else
    local sha
    sha="$(git rev-parse --verify --quiet "$what^{commit}")" ||
      { echo "$what is neither a folder nor a git revision" >&2; return 2; }
    label="rev-${sha:0:12}"
    src="$work/$label/src"
    if [ ! -f "$src/CMakeLists.txt" ]; then
      rm -rf "$src" && mkdir -p "$src"
      git archive "$sha" | tar -x -C "$src"
    fi
  fi
  local out="$work/$label"
  # The model dump of each checkout that builds it (worktrees share WORK) has
  # a build folder of its own: CMake refuses a folder made from other sources.
  local dump_src dump_build
  dump_src="$(pwd)/bench/model_dump"
  dump_build="$out/dump-build-$(printf '%s' "$dump_src" | sha1sum | cut -c1-12)"
  mkdir -p "$out"
  # A step that fails fails the whole, so that no binary of an earlier build is
  # taken for this one; its log says why.
  _kesmo_build_step "$what" "$out/configure.log" cmake -S "$src" -B "$out/lib-build" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release -DKESMO_BUILD_TESTS=OFF -DKESMO_BUILD_BENCH=OFF \
    -DKESMO_BUILD_PROGRAMS=OFF -DKESMO_BUILD_EXAMPLES=OFF -DKESMO_BUILD_QT=OFF || return 1
  _kesmo_build_step "$what" "$out/build.log" cmake --build "$out/lib-build" -j 2 || return 1
  _kesmo_build_step "$what" "$out/install.log" cmake --install "$out/lib-build" \
    --prefix "$out/prefix" --component development || return 1
  _kesmo_build_step "$what" "$out/dump-configure.log" cmake -S "$dump_src" -B "$dump_build" \
    -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$out/prefix" || return 1
  _kesmo_build_step "$what" "$out/dump-build.log" cmake --build "$dump_build" || return 1
  echo "$dump_build/model_dump"
}
