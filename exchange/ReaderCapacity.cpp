// Counting the entity records of an exchange file ahead of reading it.
#include "exchange/ReaderCapacity.h"

#include <array>
#include <cstdint>
#include <new>
#include <stdexcept>
#include <string_view>

#include "exchange/DenseMemory.h"
#include "exchange/ReaderInput.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Number of tokens: blanks separate, a blank after a token opens one more, and
// a double quote takes the rest of the line.
int Tokens(std::string_view line) {
  const std::size_t quote = line.find('"');
  int n = 0;
  bool previousBlank = true;
  for (const char c : line.substr(0, quote)) {
    const bool blank = IsBlank(c);
    n += previousBlank && !blank;
    previousBlank = blank;
  }
  if (quote != std::string_view::npos) return n + (previousBlank ? 1 : 0);
  return n + (n > 0 && previousBlank ? 1 : 0);
}

// Counts the lines that will be entity records, by their keyword and token
// count. Only a "cs" text after a "msg" line is counted as a dimension, so
// every line counted makes an entity and the room reserved stays near what the
// entities take.
class RecordCounter {
 public:
  void Line(std::string_view line) {
    std::size_t i = 0;
    while (i < line.size() && IsBlank(line[i])) ++i;
    line.remove_prefix(i);
    if (line.empty()) return;
    std::size_t end = 0;
    while (end < line.size() && !IsBlank(line[end]) && line[end] != '"') ++end;
    const std::string_view key = line.substr(0, end);
    const char c = key.empty() ? '"' : key[0];
    if ((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.') {
      if (Tokens(line) == 4 && !dimension_) ++count[1];
      return;
    }
    if (key == "msg") {
      dimension_ = true;
      return;
    }
    const int kind = KindOf(key, line);
    if (kind == 0) return;
    if (kind == 4 && key == "cs" && dimension_) {
      ++count[7];
    } else {
      ++count[static_cast<std::size_t>(kind)];
    }
    dimension_ = false;
  }

  std::array<int64_t, 16> count{};

 private:
  static int KindOf(std::string_view key, std::string_view line) {
    const bool text = key.size() == 2 && key[0] == 'c' &&
                      std::string_view("hvsroptkz2").find(key[1]) != std::string_view::npos;
    const bool solid = key == "sc" || key == "se" || key == "so" || key == "sg";
    if (!text && !solid && key != "BL" && key != "ci" && key != "pt" && key != "sl") return 0;
    const int n = Tokens(line);
    if (text) return n >= 6 ? 4 : 0;
    if (key == "BL") return n >= 4 ? 8 : 0;
    if (solid) return n < 9 ? 0 : key == "sc" ? 12 : key == "se" ? 13 : key == "so" ? 14 : 15;
    if (key == "ci") return n == 4 ? 2 : n >= 8 ? 3 : 0;
    if (key == "pt") return n == 3 ? 5 : n >= 6 ? 6 : 0;
    return n == 5 ? 9 : n == 7 ? 10 : n >= 9 ? 11 : 0;  // "sl"
  }

  bool dimension_ = false;
};

// Reserves room for count entries unless the array stays small anyway.
template <class T>
void Reserve(std::vector<T>& array, int64_t count) {
  if (count <= 1000) return;
  // Lengths follow the storage rule, in steps of 1000; a model that holds
  // entities already keeps them.
  const int64_t length = (static_cast<int64_t>(array.size()) + count + 999) / 1000 * 1000;
  try {
    array.reserve(static_cast<std::size_t>(length));
    AdviseDenseUse(array.data(), array.capacity() * sizeof(T));
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
}

}  // namespace

void ReserveEntityArrays(TJGdata& g, const std::u16string& path) {
  RecordCounter counter;
  const bool read = ReadBytePieces(path, [&counter](std::string_view piece) {
    // Lines are cut at LF only: a file with lone CR line ends is counted as one
    // line and its arrays simply grow as they are filled.
    std::size_t start = 0;
    while (start < piece.size()) {
      std::size_t end = piece.find('\n', start);
      if (end == std::string_view::npos) end = piece.size();
      std::string_view line = piece.substr(start, end - start);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      counter.Line(line);
      start = end + 1;
    }
  });
  if (!read) return;
  const auto& count = counter.count;
  int64_t total = 0;
  for (std::size_t k = 1; k < count.size(); ++k) total += count[k];
  Reserve(g.EntNo, total);
  Reserve(g.EntLine, count[1]);
  Reserve(g.EntCirc, count[2]);
  Reserve(g.EntArc, count[3]);
  Reserve(g.EntText, count[4]);
  Reserve(g.EntPnt, count[5]);
  Reserve(g.EntMark, count[6]);
  Reserve(g.EntDim, count[7]);
  Reserve(g.EntBlk, count[8]);
  Reserve(g.EntSld2, count[9]);
  Reserve(g.EntSld3, count[10]);
  Reserve(g.EntSld4, count[11]);
  Reserve(g.EntSldC, count[12]);
  Reserve(g.EntSldE, count[13]);
  Reserve(g.EntSldO, count[14]);
  Reserve(g.EntSldG, count[15]);
}
