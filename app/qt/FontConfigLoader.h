#pragma once
// Loads the system's font configuration on a second thread while the
// application object connects to the display. Reading the configuration
// files is the longest single step before the dialog's first text can be
// measured; Qt finds the configuration loaded when it lists the fonts.
#include <thread>

namespace kesmo::qt {

class FontConfigLoader {
 public:
  // Starts loading; without a second thread Qt loads it later as usual.
  FontConfigLoader();
  ~FontConfigLoader();
  FontConfigLoader(const FontConfigLoader&) = delete;
  FontConfigLoader& operator=(const FontConfigLoader&) = delete;

  // Waits until the configuration is loaded. Call it before the first font
  // is used, so that Qt does not load a second copy at the same time.
  void Wait();

 private:
  std::thread thread_;
};

}  // namespace kesmo::qt
