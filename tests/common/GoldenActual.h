#pragma once
// Keeps the actual output of a golden comparison that fails in the build folder
// (KESMO_TEST_ACTUAL_DIR), under the expected file's name, so that
// `diff EXPECTED ACTUAL` shows the difference at once. A comparison that passes
// removes what an earlier failure left there.
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

// Returns "" when actual equals expected, otherwise a note naming the kept file.
inline std::string KeepActualIfDifferent(const std::string& fileName, const std::string& actual,
                                         const std::string& expected) {
  const std::filesystem::path dir(KESMO_TEST_ACTUAL_DIR);
  const std::filesystem::path path = dir / fileName;
  std::error_code ignored;
  if (actual == expected) {
    std::filesystem::remove(path, ignored);
    return {};
  }
  std::filesystem::create_directories(dir, ignored);
  std::ofstream(path, std::ios::binary) << actual;
  return "\nactual output kept in " + path.string();
}
