#pragma once
// Internal to the exchange library: not for use outside exchange/.
// The line parser of the exchange file: the rules that a line's tokens are tried
// against, in order. Internal to the reader; TJGdata grants it access as
// detail::Access<detail::ReaderTag>, named TempLineReader here.
// The rules take the tokens of a decoded line (TempLineTokens) or of a line
// still in bytes (ByteLineTokens): both give the keyword and text values as
// UTF-16 and read numbers alike.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <kesmo/exchange/JwwGaibu.h>
#include "exchange/EntityStore.h"
#include "exchange/ReaderByteTokens.h"
#include "exchange/ReaderInput.h"
#include "exchange/ReaderTokens.h"

namespace kesmo {

class ReadProgress;

namespace detail {

struct ReaderTag;

// A reader of lines into a model. A reader made with the progress of the file
// being read tells it where each line starts, and the arrays that fill grow to
// the size that the part read projects; a reader without one (a single line, a
// text in memory) grows them as the storage rule does.
template <>
struct Access<ReaderTag> {
  explicit Access(ReadProgress* progress = nullptr) : progress_(progress) {}

  // Reads the exchange file's bytes from source into g (OpenTempFile's work,
  // which tests and the fuzz target also do on bytes in memory). blockSize: the
  // size of the reads. False when a read failed part-way (what was read stays).
  static bool ReadSource(TJGdata& g, ByteSource& source, std::size_t blockSize = kReadBlockSize);
  // Reads every line of decoded text into g, in order; the text starts at
  // offset in the file, which is in UTF-16.
  void ReadText(TJGdata& g, std::u16string_view text, uint64_t offset = 0);
  // Reads every line of bytes in UTF-8 or the ANSI code page (as tokens says)
  // into g, in order; offset as for ReadText.
  void ReadBytes(TJGdata& g, std::string_view bytes, ByteLineTokens& tokens, uint64_t offset = 0);

  // Applies the first rule that takes the line's tokens.
  template <class Tokens>
  [[gnu::always_inline]] inline void ReadTokens(TJGdata& g, const Tokens& t);

  // Header and environment lines; false when the line is not one of them or has
  // too few values (it then goes on to the later rules).
  template <class Tokens>
  static bool ReadEnvironment(TJGdata& g, const Tokens& t);
  // Layer tables, attribute lines, attribute bits, grouping lines, indicated
  // points and the point link; false when the line is none of these.
  template <class Tokens>
  static bool ReadState(TJGdata& g, const Tokens& t);
  // Entity records, the four-token line included; lines that are none are ignored.
  template <class Tokens>
  void ReadEntity(TJGdata& g, const Tokens& t);

 private:
  // The two rule groups on the keyword's characters (Char: its bytes while
  // they are all ASCII, its text otherwise) and the line's tokens.
  template <class Tokens, class Char>
  static bool ReadEnvironmentKey(TJGdata& g, std::basic_string_view<Char> key, const Tokens& t);
  template <class Tokens, class Char>
  static bool ReadStateKey(TJGdata& g, std::basic_string_view<Char> key, const Tokens& t);
  template <class Tokens, class Char>
  static void ReadLayerGroup(TJGdata& g, std::basic_string_view<Char> key, const Tokens& t);
  template <class Tokens, class Char>
  static void ReadLayer(TJGdata& g, std::basic_string_view<Char> key, const Tokens& t);
  template <class Tokens, class Char>
  static void ReadTextType(TJGdata& g, std::basic_string_view<Char> key, const Tokens& t);
  template <class Tokens, class Char>
  static void ReadIndicatedPoint(TJGdata& g, std::basic_string_view<Char> key, const Tokens& t);
  template <class Char>
  static void ReadPointLink(TJGdata& g, std::basic_string_view<Char> key);

  // The reading of entity records, which make room through the progress.
  template <class Tokens>
  void ReadText(TJGdata& g, const Tokens& t, int32_t no);
  template <class Tokens>
  void ReadDimension(TJGdata& g, const Tokens& t);
  template <class Tokens>
  void ReadLine(TJGdata& g, const Tokens& t);
  template <class Tokens>
  void ReadSolid(TJGdata& g, const Tokens& t);
  // A new entity of kind K with the attributes in force, as the kinds table's
  // NewEntity makes it, with room made ahead while a file is read.
  template <EntityKind K>
  typename KindStoreOf<K>::Record& New(TJGdata& g);
  // New where either array starts a block: room is made, then the entity.
  template <EntityKind K>
  [[gnu::noinline]] typename KindStoreOf<K>::Record& NewStartingBlock(TJGdata& g);
  // The colour in force and the eight values that both circular solid forms share.
  template <class Record, class Tokens>
  static void ReadCircularSolid(Record& s, const TJGdata& g, const Tokens& t);
  template <class Tokens>
  static void ReadArcSolid(TJwwEntSldC& s, const TJGdata& g, const Tokens& t);
  template <class Tokens>
  static void ReadRingSolid(TJwwEntSldD& s, const TJGdata& g, const Tokens& t);
  static void EndEntity(TJGdata& g);

  ReadProgress* progress_;
};

}  // namespace detail

using TempLineReader = detail::Access<detail::ReaderTag>;

}  // namespace kesmo

// Every rule exists for both kinds of tokens.
#define KESMO_FOR_EACH_TOKENS(X) \
  X(TempLineTokens)              \
  X(ByteLineTokens)
