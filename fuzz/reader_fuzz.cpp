// Fuzz target: arbitrary bytes as the content of JWC_TEMP.TXT, decoded and read
// into a fresh model. Afterwards every count must lie within its array and every
// entry of the entity list must name a stored entity.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "exchange/JwwGaibu.h"
#include "exchange/ReaderRules.h"
#include "util/TextFile.h"

namespace {

template <class T>
void CheckCount(int32_t count, const std::vector<T>& array) {
  if (count < 0 || static_cast<std::size_t>(count) > array.size()) __builtin_trap();
}

void CheckModel(const TJGdata& g) {
  CheckCount(g.EntN, g.EntNo);
  const int32_t counts[] = {0,          g.EntLineN, g.EntCircN, g.EntArcN,  g.EntTextN, g.EntPntN,
                            g.EntMarkN, g.EntDimN,  g.EntBlkN,  g.EntSld2N, g.EntSld3N, g.EntSld4N,
                            g.EntSldCN, g.EntSldEN, g.EntSldON, g.EntSldGN};
  CheckCount(g.EntLineN, g.EntLine);
  CheckCount(g.EntCircN, g.EntCirc);
  CheckCount(g.EntArcN, g.EntArc);
  CheckCount(g.EntTextN, g.EntText);
  CheckCount(g.EntPntN, g.EntPnt);
  CheckCount(g.EntMarkN, g.EntMark);
  CheckCount(g.EntDimN, g.EntDim);
  CheckCount(g.EntBlkN, g.EntBlk);
  CheckCount(g.EntSld2N, g.EntSld2);
  CheckCount(g.EntSld3N, g.EntSld3);
  CheckCount(g.EntSld4N, g.EntSld4);
  CheckCount(g.EntSldCN, g.EntSldC);
  CheckCount(g.EntSldEN, g.EntSldE);
  CheckCount(g.EntSldON, g.EntSldO);
  CheckCount(g.EntSldGN, g.EntSldG);
  int32_t listed[16] = {};
  for (int32_t k = 0; k < g.EntN; ++k) {
    const TJwwEntNo& e = g.EntNo[static_cast<std::size_t>(k)];
    if (e.yn < 1 || e.yn > 15 || e.no != listed[e.yn]) __builtin_trap();
    ++listed[e.yn];
  }
  for (int yn = 1; yn <= 15; ++yn) {
    if (listed[yn] != counts[yn]) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  TextEncoding encoding = TextEncoding::Ansi;
  const std::u16string text = DecodeText(bytes, encoding);
  TJGdata g;
  TempLineReader::ReadText(g, text);
  CheckModel(g);
  return 0;
}
