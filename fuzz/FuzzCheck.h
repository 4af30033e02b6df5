#pragma once
// A broken invariant in a fuzz target stops the run where it was found.
inline void FuzzCheck(bool ok) {
  if (!ok) __builtin_trap();
}
