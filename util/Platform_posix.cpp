// Where the running executable lives, on Linux.
#include <unistd.h>

#include <string>

#include <kesmo/util/Platform.h>
#include "util/CodePage.h"

namespace kesmo {

std::u16string ExecutablePath() {
  std::string buf(4096, '\0');
  const ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size() - 1);
  if (n <= 0) return {};
  buf.resize(static_cast<std::size_t>(n));
  return Utf8ToUtf16(buf);
}

}  // namespace kesmo
