// Fuzz target: arbitrary bytes as the content of JWC_TEMP.TXT.
// - OpenTempFile reads them from a file into a fresh model; every count must lie
//   within its array and every entry of the entity list must name a stored entity.
// - The same bytes decoded whole (DecodeText) and read line by line must give the
//   same model, and the file read in small blocks must give the same text.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/JwwGaibu.h"
#include "exchange/ReaderInput.h"
#include "exchange/ReaderRules.h"
#include "util/CodePage.h"
#include "util/TextFile.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

template <class T>
void CheckArray(int32_t count, const std::vector<T>& a, int32_t countB, const std::vector<T>& b) {
  Check(count >= 0 && static_cast<std::size_t>(count) <= a.size());
  Check(count == countB && a.size() == b.size());
  for (std::size_t k = 0; k < static_cast<std::size_t>(count); ++k) Check(a[k] == b[k]);
}

void CheckModels(const TJGdata& g, const TJGdata& h) {
  CheckArray(g.EntLineN, g.EntLine, h.EntLineN, h.EntLine);
  CheckArray(g.EntCircN, g.EntCirc, h.EntCircN, h.EntCirc);
  CheckArray(g.EntArcN, g.EntArc, h.EntArcN, h.EntArc);
  CheckArray(g.EntTextN, g.EntText, h.EntTextN, h.EntText);
  CheckArray(g.EntPntN, g.EntPnt, h.EntPntN, h.EntPnt);
  CheckArray(g.EntMarkN, g.EntMark, h.EntMarkN, h.EntMark);
  CheckArray(g.EntDimN, g.EntDim, h.EntDimN, h.EntDim);
  CheckArray(g.EntBlkN, g.EntBlk, h.EntBlkN, h.EntBlk);
  CheckArray(g.EntSld2N, g.EntSld2, h.EntSld2N, h.EntSld2);
  CheckArray(g.EntSld3N, g.EntSld3, h.EntSld3N, h.EntSld3);
  CheckArray(g.EntSld4N, g.EntSld4, h.EntSld4N, h.EntSld4);
  CheckArray(g.EntSldCN, g.EntSldC, h.EntSldCN, h.EntSldC);
  CheckArray(g.EntSldEN, g.EntSldE, h.EntSldEN, h.EntSldE);
  CheckArray(g.EntSldON, g.EntSldO, h.EntSldON, h.EntSldO);
  CheckArray(g.EntSldGN, g.EntSldG, h.EntSldGN, h.EntSldG);
  Check(g.EntN == h.EntN && g.EntNo.size() == h.EntNo.size());
  const int32_t counts[] = {0,          g.EntLineN, g.EntCircN, g.EntArcN,  g.EntTextN, g.EntPntN,
                            g.EntMarkN, g.EntDimN,  g.EntBlkN,  g.EntSld2N, g.EntSld3N, g.EntSld4N,
                            g.EntSldCN, g.EntSldEN, g.EntSldON, g.EntSldGN};
  int32_t listed[16] = {};
  for (std::size_t k = 0; k < static_cast<std::size_t>(g.EntN); ++k) {
    const TJwwEntNo& e = g.EntNo[k];
    Check(e.yn >= 1 && e.yn <= 15 && e.no == listed[e.yn]);
    Check(e.yn == h.EntNo[k].yn && e.no == h.EntNo[k].no);
    ++listed[e.yn];
  }
  for (int yn = 1; yn <= 15; ++yn) Check(listed[yn] == counts[yn]);
  Check(g.LGrpName == h.LGrpName && g.LayName == h.LayName && g.LayStat == h.LayStat);
  Check(g.IPointN == h.IPointN && g.CurFont == h.CurFont && g.ZumenFile == h.ZumenFile);
  Check(g.RGB == h.RGB);
}

// The file the bytes are written to, one per process, removed when it exits.
struct TempFile {
  const std::string path = "/tmp/kesmo_reader_fuzz_" + std::to_string(getpid()) + ".txt";
  ~TempFile() { std::remove(path.c_str()); }
};

const std::string& TempPath() {
  static const TempFile file;
  return file.path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::FILE* f = std::fopen(TempPath().c_str(), "wb");
  if (f == nullptr) return 0;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  if (std::fclose(f) != 0 || !written) return 0;
  const std::u16string path = Utf8ToUtf16(TempPath());

  TJGdata fromFile;
  fromFile.OpenTempFile(path);

  TextEncoding encoding = TextEncoding::Ansi;
  const std::u16string text = DecodeText(bytes, encoding);
  TJGdata fromText;
  TempLineReader::ReadText(fromText, text);
  CheckModels(fromFile, fromText);
  Check(fromFile.MojiCode == (encoding == TextEncoding::Utf8));

  const std::size_t block = size > 0 ? 1 + data[0] % 16 : 1;
  TextEncoding pieceEncoding = TextEncoding::Ansi;
  std::u16string joined;
  Check(ReadTextPieces(
      path, pieceEncoding, [&joined](std::u16string_view piece) { joined += piece; }, block));
  Check(joined == text);
  Check(size == 0 || pieceEncoding == encoding);
  return 0;
}
