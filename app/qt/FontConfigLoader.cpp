#include "app/qt/FontConfigLoader.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

namespace kesmo::qt {

FontConfigLoader::FontConfigLoader() {
  try {
    // FcInit loads the current configuration once per process; a failure
    // leaves it unloaded, and Qt then tries again and falls back as usual.
    thread_ = std::thread([] { FcInit(); });
  } catch (const std::system_error&) {
    // No thread: Qt loads the configuration itself.
  }
}

FontConfigLoader::~FontConfigLoader() { Wait(); }

void FontConfigLoader::Wait() {
  if (thread_.joinable()) thread_.join();
}

}  // namespace kesmo::qt
