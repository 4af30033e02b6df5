#pragma once
// The fifteen entity kinds of the exchange model: each kind's code in the entity
// list (TJwwEntNo::yn) and the text keywords. Code that dispatches on a kind goes
// through EntityKind, never through bare codes.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>

#include <kesmo/exchange/JwwGaibu.h>

namespace kesmo {

// Kind codes as stored in TJwwEntNo::yn. The enumerators follow the arrays'
// names in TJGdata (SolidE is the second form of the arc solid, SolidG the
// second form of the ring solid).
enum class EntityKind : int32_t {
  Line = 1,
  Circle,
  Arc,
  Text,
  Point,
  Marker,
  Dimension,
  Block,
  Solid2,
  Solid3,
  Solid4,
  SolidC,
  SolidE,
  SolidO,
  SolidG,
};

inline constexpr int32_t kEntityKindCount = 15;

constexpr int32_t KindCode(EntityKind kind) { return static_cast<int32_t>(kind); }

// The kind that an entity-list code names; nothing for a code outside 1..15
// (entity lists may come from callers).
constexpr std::optional<EntityKind> KindOfCode(int32_t yn) {
  if (yn < 1 || yn > kEntityKindCount) return std::nullopt;
  return static_cast<EntityKind>(yn);
}

// The text keywords; a text's kind (TJwwEntText::no) is the index of its keyword.
inline constexpr std::array<std::u16string_view, 10> kTextKeywords{
    u"ch", u"cv", u"cs", u"cr", u"co", u"cp", u"ct", u"ck", u"cz", u"c2"};

// A token equals an ASCII keyword; works on bytes as well as on UTF-16 text.
template <class Char>
constexpr bool KeywordIs(std::basic_string_view<Char> token, std::u16string_view keyword) {
  if (token.size() != keyword.size()) return false;
  for (std::size_t i = 0; i < token.size(); ++i) {
    if (static_cast<char16_t>(static_cast<std::make_unsigned_t<Char>>(token[i])) != keyword[i])
      return false;
  }
  return true;
}

// The text kind of a keyword; -1 when the token is no text keyword.
template <class Char>
constexpr int32_t TextKindOf(std::basic_string_view<Char> token) {
  for (std::size_t i = 0; i < kTextKeywords.size(); ++i) {
    if (KeywordIs(token, kTextKeywords[i])) return static_cast<int32_t>(i);
  }
  return -1;
}

// The keyword that writes a text of kind no; kinds outside 0..9 write as kind 0.
constexpr std::u16string_view TextKeyword(int32_t no) {
  return (no >= 0 && no <= 9) ? kTextKeywords[static_cast<std::size_t>(no)] : kTextKeywords[0];
}

}  // namespace kesmo
