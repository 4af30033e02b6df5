// File existence and deletion that never throw.
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include <kesmo/util/MyFunc.h>

namespace fs = std::filesystem;

namespace {

// False when the text cannot be a path: empty, holding a NUL (the system would
// see only the part before it, another file), or not convertible.
bool ToPath(std::u16string_view text, fs::path& out) {
  if (text.empty() || text.find(u'\0') != std::u16string_view::npos) return false;
  try {
    out = fs::path(std::u16string(text));
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace

bool FileExistsSafe(std::u16string_view path) {
  fs::path p;
  if (!ToPath(path, p)) return false;
  std::error_code ec;
  const fs::file_status st = fs::status(p, ec);  // follows links
  return !ec && fs::exists(st) && !fs::is_directory(st);
}

bool DeleteFileSafe(std::u16string_view path) {
  fs::path p;
  if (!ToPath(path, p)) return false;
  std::error_code ec;
  // The link itself is deleted, never its target; folders are not files.
  const fs::file_status st = fs::symlink_status(p, ec);
  if (ec || !fs::exists(st) || fs::is_directory(st)) return false;
  return fs::remove(p, ec) && !ec;
}
