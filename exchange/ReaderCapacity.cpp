// Counting the entity records of an exchange file ahead of reading it.
#include "exchange/ReaderCapacity.h"

#include <array>
#include <cstdint>
#include <new>
#include <stdexcept>
#include <string_view>

#include "exchange/ReaderInput.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Number of blank-separated tokens; a double quote takes the rest of the line.
int Tokens(std::string_view line) {
  int n = 0;
  bool inToken = false;
  for (const char c : line) {
    if (c == '"') return n + (inToken ? 0 : 1);
    if (IsBlank(c)) {
      inToken = false;
    } else if (!inToken) {
      inToken = true;
      ++n;
    }
  }
  return n;
}

// The entity kind a line most likely holds, 0 for none.
int KindOf(std::string_view line) {
  std::size_t i = 0;
  while (i < line.size() && IsBlank(line[i])) ++i;
  line.remove_prefix(i);
  if (line.empty()) return 0;
  const char c = line[0];
  if ((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.') return 1;
  std::size_t end = 0;
  while (end < line.size() && !IsBlank(line[end]) && line[end] != '"') ++end;
  const std::string_view key = line.substr(0, end);
  if (key.size() == 2 && key[0] == 'c' &&
      std::string_view("hvsroptkz2").find(key[1]) != std::string_view::npos)
    return 4;
  if (key == "msg") return 7;
  if (key == "BL") return 8;
  if (key == "sc") return 12;
  if (key == "se") return 13;
  if (key == "so") return 14;
  if (key == "sg") return 15;
  if (key == "ci") return Tokens(line) == 4 ? 2 : 3;
  if (key == "pt") return Tokens(line) == 3 ? 5 : 6;
  if (key == "sl") {
    const int n = Tokens(line);
    return n == 5 ? 9 : n == 7 ? 10 : 11;
  }
  return 0;
}

template <class T>
void Reserve(std::vector<T>& array, int64_t count) {
  if (count <= 1000) return;  // small arrays grow cheaply
  // Lengths follow the storage rule, in steps of 1000.
  const int64_t length = (count + 999) / 1000 * 1000;
  try {
    array.reserve(static_cast<std::size_t>(length));
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
}

}  // namespace

void ReserveEntityArrays(TJGdata& g, const std::u16string& path) {
  std::array<int64_t, 16> count{};
  const bool read = ReadBytePieces(path, [&count](std::string_view piece) {
    // Lines are cut at LF only: a file with lone CR line ends is counted as one
    // line and its arrays simply grow as they are filled.
    std::size_t start = 0;
    while (start < piece.size()) {
      std::size_t end = piece.find('\n', start);
      if (end == std::string_view::npos) end = piece.size();
      std::string_view line = piece.substr(start, end - start);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      ++count[static_cast<std::size_t>(KindOf(line))];
      start = end + 1;
    }
  });
  if (!read) return;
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
