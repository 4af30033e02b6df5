// Path helpers shared by every platform.
#include <string>

#include <kesmo/util/Platform.h>

namespace kesmo {

std::u16string FolderOf(const std::u16string& path) {
#ifdef _WIN32
  const std::size_t cut = path.find_last_of(u"\\/:");
#else
  const std::size_t cut = path.find_last_of(u'/');
#endif
  if (cut == std::u16string::npos) return {};
  return path.substr(0, cut + 1);
}

}  // namespace kesmo
