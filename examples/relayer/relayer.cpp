// relayer: sends every entity that the host handed over back to it on layer 2
// of its own layer group, in colour 5, texts included; polylines stay
// polylines. Everything else (line type, width, text type sizes, font) is the
// entity's own.
#include <iostream>

#include <kesmo/exchange/JwwGaibu.h>

namespace {

constexpr int32_t kKeep = -1;            // keep the entity's own value
constexpr int32_t kLayer = 2;            // 0..15
constexpr int32_t kColour = 5;           // a host colour number
constexpr int32_t kKeepLayerGroup = -1;  // any value outside 0..15 keeps it

}  // namespace

int main() {
  const kesmo::CommandPaths paths = kesmo::GetCommandPaths();
  TJGdata jg;
  const kesmo::ReadStatus read = jg.ReadTempFile(paths.tempFile);
  if (read != kesmo::ReadStatus::Read) {
    std::cerr << "relayer: " << kesmo::Describe(read) << "\n";
    return 1;
  }
  jg.S_Init();
  // a1 layer group, a2 layer, a3 colour, a4 line type, a5 width,
  // a6 text colour, a7 "cc" code, a8 solid RGB value (used when a3 is 10).
  jg.S_EntAllp(kKeepLayerGroup, kLayer, kColour, kKeep, kKeep, kColour, kKeep, kKeep);
  const kesmo::WriteStatus written = jg.WriteTempFile(paths.tempFile);
  if (written != kesmo::WriteStatus::Written) {
    std::cerr << "relayer: " << kesmo::Describe(written) << "\n";
    return 1;
  }
  return 0;
}
