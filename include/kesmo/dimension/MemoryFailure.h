#pragma once
// Running out of memory in the dialog's logic ends the program at once, with
// its own exit code, instead of an abort: nothing more is written, so the
// exchange file and the settings file keep what they held (each is replaced
// whole or not at all).
#include <cstdlib>
#include <new>

namespace kesmo {

inline constexpr int kOutOfMemoryExitCode = 3;

template <class Step>
void EndOnMemoryFailure(Step&& step) noexcept {
  try {
    step();
  } catch (const std::bad_alloc&) {
    std::_Exit(kOutOfMemoryExitCode);
  }
}

}  // namespace kesmo
