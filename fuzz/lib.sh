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

# libFuzzer options of a target: its dictionary when it has one.
fuzz_options() {
  local target="$1"
  if [ -e "fuzz/$target.dict" ]; then echo "-dict=fuzz/$target.dict"; fi
}
