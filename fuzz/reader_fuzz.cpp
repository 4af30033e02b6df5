// Fuzz target: arbitrary bytes as the content of JWC_TEMP.TXT, read in memory.
// The last byte of the input chooses the encoding and the size of the reads
// (the seeds in fuzz/corpus end with one that reads them as they are); the
// bytes before it are the content:
// - mode 0: the bytes as they are (a byte-order mark in them is honoured);
//   mode 1: behind the UTF-8 mark; modes 2 and 3: each byte as one UTF-16 code
//   unit behind the little- or big-endian mark, so the content's lines stay lines.
// - The file is read in pieces of 1 to 63 bytes, or in reads of the usual size
//   (the whole input at once), and the model must equal field by field the
//   straightforward reading (the whole text decoded at once, cut into lines,
//   each line parsed on its own).
// - Every count lies within its array, and every entry of the entity list names
//   a stored entity, in order within its kind.
// The models are reused from input to input (DataInit in between).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <kesmo/exchange/JwwGaibu.h>
#include "exchange/ReaderInput.h"
#include "exchange/ReaderRules.h"
#include "fuzz/reader_oracle.h"

using kesmo::kReadBlockSize;
using kesmo::MemorySource;
using kesmo::TempLineReader;

namespace {

std::string FileBytes(std::string_view content, int mode) {
  switch (mode) {
    case 1:
      return "\xEF\xBB\xBF" + std::string(content);
    case 2:
    case 3: {
      std::string out = mode == 2 ? "\xFF\xFE" : "\xFE\xFF";
      for (const char c : content) {
        out += mode == 2 ? c : '\0';
        out += mode == 2 ? '\0' : c;
      }
      return out;
    }
    default:
      return std::string(content);
  }
}

struct Models {
  TJGdata read, reference;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static Models* models = new Models;  // reused for every input
  const uint8_t control = data[size - 1];
  const std::string bytes =
      FileBytes(std::string_view(reinterpret_cast<const char*>(data), size - 1), control & 3);
  const std::size_t block = (control >> 2) == 63 ? kReadBlockSize : 1 + (control >> 2);

  TJGdata& read = models->read;
  read.DataInit();
  MemorySource source(bytes);
  TempLineReader::ReadSource(read, source, block);

  CheckInvariants(read);
  CheckAgainstReference(read, models->reference, bytes);
  return 0;
}
