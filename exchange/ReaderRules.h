#pragma once
// The line parser of the exchange file: the rules that a line's tokens are tried
// against, in order. Internal to the reader; TJGdata grants it access.
#include <cstdint>
#include <string_view>

#include "exchange/JwwGaibu.h"
#include "exchange/ReaderTokens.h"

struct TempLineReader {
  // Reads every line of decoded text into g, in order.
  static void ReadText(TJGdata& g, std::u16string_view text);
  // Applies the first rule that takes the line's tokens.
  static void ReadTokens(TJGdata& g, const TempLineTokens& t);

  // Header and environment lines; false when the line is not one of them or has
  // too few values (it then goes on to the later rules).
  static bool ReadEnvironment(TJGdata& g, const TempLineTokens& t);
  // Layer tables, attribute lines, attribute bits, grouping lines, indicated
  // points and the point link; false when the line is none of these.
  static bool ReadState(TJGdata& g, const TempLineTokens& t);
  // Entity records, the four-token line included; lines that are none are ignored.
  static void ReadEntity(TJGdata& g, const TempLineTokens& t);

 private:
  static void ReadLayerGroup(TJGdata& g, const TempLineTokens& t);
  static void ReadLayer(TJGdata& g, const TempLineTokens& t);
  static void ReadTextType(TJGdata& g, const TempLineTokens& t);
  static void ReadIndicatedPoint(TJGdata& g, std::u16string_view key, const TempLineTokens& t);
  static void ReadPointLink(TJGdata& g, std::u16string_view key);

  static void ReadText(TJGdata& g, const TempLineTokens& t, int32_t no);
  static void ReadDimension(TJGdata& g, const TempLineTokens& t);
  static void ReadLine(TJGdata& g, const TempLineTokens& t);
  static void ReadSolid(TJGdata& g, const TempLineTokens& t);
  static void FillText(TJGdata& g, TJwwEntText& x, const TempLineTokens& t, int32_t no);
  static void EndEntity(TJGdata& g);
};
