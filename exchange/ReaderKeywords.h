#pragma once
// Internal to the exchange library: not for use outside exchange/.
// The kind of an entity record from its first token's bytes and its value count,
// in two table look-ups instead of a walk over the record forms. The tables are
// made at compile time from the kinds table's own answer (RecordKind), so they
// cannot disagree with it: every keyword is two ASCII characters, which index a
// small table of slots, and each slot holds RecordKind's answer for every value
// count up to the point from which the answers no longer change.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>

#include "exchange/EntityStore.h"

namespace kesmo {

namespace reader_keywords_detail {

// The value counts after which no form's answer changes: every form takes its
// exact count or more, so from the largest count plus one on, all answers are
// those of that count.
constexpr int LastDistinctValues() {
  int last = 0;
  for (const EntityKindInfo& k : kEntityKinds) last = k.form.values > last ? k.form.values : last;
  return last + 1;
}
inline constexpr int kValueSteps = LastDistinctValues() + 1;

// Every keyword of the table (entity keywords and text keywords alike), once.
constexpr std::size_t KeywordCount() {
  std::size_t n = 0;
  for (const EntityKindInfo& k : kEntityKinds) n += k.form.keywords.size();
  return n;
}

constexpr bool TwoAsciiCharacters(std::u16string_view keyword) {
  return keyword.size() == 2 && keyword[0] > u' ' && keyword[0] < 0x80 && keyword[1] > u' ' &&
         keyword[1] < 0x80;
}

constexpr std::size_t KeyIndex(unsigned first, unsigned second) { return first * 128 + second; }

// Slot 0 is every token that is no keyword; slot s > 0 is one keyword.
struct Tables {
  std::array<uint8_t, 128 * 128> slotOf{};
  // Per slot, per dimension open (1) or not (0), per value count: the kind's
  // code, or 0 for no record.
  std::array<std::array<std::array<uint8_t, kValueSteps>, 2>, KeywordCount() + 1> kinds{};
  // Per slot: the text kind of the keyword, or -1.
  std::array<int8_t, KeywordCount() + 1> textKinds{};
  bool ok = true;
};

constexpr Tables MakeTables() {
  Tables t;
  std::array<std::u16string_view, KeywordCount() + 1> keywords{};
  std::size_t slots = 1;
  for (const EntityKindInfo& k : kEntityKinds) {
    for (const std::u16string_view keyword : k.form.keywords) {
      if (!TwoAsciiCharacters(keyword)) t.ok = false;
      if (!t.ok) return t;
      const std::size_t key = KeyIndex(keyword[0], keyword[1]);
      if (t.slotOf[key] != 0) continue;  // a keyword of several kinds
      t.slotOf[key] = static_cast<uint8_t>(slots);
      keywords[slots++] = keyword;
    }
  }
  for (std::size_t s = 0; s < slots; ++s) {
    t.textKinds[s] = static_cast<int8_t>(TextKindOf(keywords[s]));
    for (const bool open : {false, true}) {
      for (int values = 0; values < kValueSteps; ++values) {
        const std::optional<EntityKind> kind = RecordKind(keywords[s], values, open);
        t.kinds[s][open ? 1 : 0][static_cast<std::size_t>(values)] =
            kind ? static_cast<uint8_t>(KindCode(*kind)) : 0;
      }
    }
  }
  return t;
}

inline constexpr Tables kTables = MakeTables();
static_assert(kTables.ok, "entity keywords are two ASCII characters");

}  // namespace reader_keywords_detail

// The slot of a record's first token: 0 unless it is a keyword of the kinds table.
template <class Char>
constexpr std::size_t KeywordSlot(std::basic_string_view<Char> first) {
  if (first.size() != 2) return 0;
  const auto a = static_cast<std::make_unsigned_t<Char>>(first[0]);
  const auto b = static_cast<std::make_unsigned_t<Char>>(first[1]);
  if (a >= 128 || b >= 128) return 0;
  return reader_keywords_detail::kTables.slotOf[reader_keywords_detail::KeyIndex(a, b)];
}

// RecordKind's answer, by table: the kind whose record form the line takes.
template <class Char>
constexpr std::optional<EntityKind> ClassifyRecord(std::basic_string_view<Char> first, int values,
                                                   bool dimensionOpen) {
  using reader_keywords_detail::kTables;
  using reader_keywords_detail::kValueSteps;
  if (values < 0) return RecordKind(first, values, dimensionOpen);
  const std::size_t step =
      static_cast<std::size_t>(values < kValueSteps ? values : kValueSteps - 1);
  const uint8_t code = kTables.kinds[KeywordSlot(first)][dimensionOpen ? 1 : 0][step];
  if (code == 0) return std::nullopt;
  return static_cast<EntityKind>(code);
}

// TextKindOf's answer, by table.
template <class Char>
constexpr int32_t ClassifyTextKind(std::basic_string_view<Char> first) {
  return reader_keywords_detail::kTables.textKinds[KeywordSlot(first)];
}

}  // namespace kesmo
