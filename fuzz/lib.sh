# shellcheck shell=bash
# Shared by fuzz/run.sh and scripts/ci-stages/20-fuzz.sh: configures the fuzz
# build and lists its targets. Source it from the repository's root.
fuzz_build=build-fuzz

fuzz_configure() {
  cmake -S . -B "$fuzz_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DKESMO_WERROR=ON -DKESMO_BUILD_FUZZ=ON -DKESMO_BUILD_QT=OFF \
    -DKESMO_BUILD_TESTS=OFF -DKESMO_BUILD_BENCH=OFF >/dev/null
}

# Every target that fuzz/CMakeLists.txt defines, one name a line.
fuzz_targets() {
  cat "$fuzz_build/fuzz/targets.txt"
}

# libFuzzer options for fuzzing a target, one a line: its longest input and its
# dictionary when it has one. Reader inputs stay within 512 bytes: every rule of
# the reader shows in that much (a dozen lines; pieces are at most 63 bytes, a
# font name is cut at 64 code units), and short inputs keep the fuzzer several
# times faster. Seeds are still replayed whole.
fuzz_options() {
  local target="$1"
  case "$target" in
    reader) echo "-max_len=512" ;;
    *) echo "-max_len=8192" ;;
  esac
  if [ -e "fuzz/$target.dict" ]; then echo "-dict=fuzz/$target.dict"; fi
}
