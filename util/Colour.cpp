// Colour values packed as the host writes them: red + green * 256 + blue * 65536.
#include <cstdint>

#include <kesmo/util/MyFunc.h>

int32_t MakeRGB(int32_t r, int32_t g, int32_t b) {
  // 32-bit arithmetic that wraps like the host's; a component outside 0..255
  // spills into its neighbour.
  const uint32_t v = static_cast<uint32_t>(r) + static_cast<uint32_t>(g) * 256u +
                     static_cast<uint32_t>(b) * 65536u;
  return static_cast<int32_t>(v);
}
