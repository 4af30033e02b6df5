#pragma once
// Internal to the exchange library: not for use outside exchange/ (the host,
// tests, benchmarks and fuzz targets of this repository use it too).
// The kinds table beside the public EntityKinds.h: each kind's name, the record
// form the reader accepts for it, and the array and count that hold it in
// TJGdata, with the storage rule by which those arrays grow. Code that visits
// every kind goes through this header.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <kesmo/exchange/EntityKinds.h>
#include <kesmo/exchange/JwwGaibu.h>

namespace kesmo {

// Grows a block-allocated array by one entry: the count is incremented first; when
// it becomes 1, 1001, 2001, ... the array's length is set to count + 999.
// An array that was released while its count was kept (DataFree) is brought back
// to whole blocks that hold the count, so the new element is always inside it.
// Returns the new last valid element.
template <class T>
T& GrowByStorageRule(std::vector<T>& array, int32_t& count) {
  if (count < 0) count = 0;
  ++count;
  const auto n = static_cast<std::size_t>(count);
  if (count % 1000 == 1) {
    array.resize(n + 999);
  } else if (array.size() < n) {
    array.resize((n + 999) / 1000 * 1000);
  }
  return array[n - 1];
}

// How a record of a kind looks in the exchange file: one of its keywords, then
// `values` tokens (or more when `orMore`). A kind without keywords is the line:
// any line of exactly `values` tokens that no other form takes. A kind with an
// opener is read in that form only while the opener's group is open.
struct RecordForm {
  std::span<const std::u16string_view> keywords;
  int values;
  bool orMore;
  std::u16string_view opener;

  constexpr bool TakesValues(int n) const { return n == values || (orMore && n > values); }

  // The fewest bytes a record of this form takes in an 8-bit encoding, its line
  // end included: the shortest keyword (for the line, a one-character first
  // value), then each value as a separator and one character, except the last,
  // which a separator alone makes (empty); the opener's line comes first.
  constexpr std::size_t ShortestBytes() const {
    std::size_t first = keywords.empty() ? 1 : keywords.front().size();
    for (const std::u16string_view keyword : keywords) first = std::min(first, keyword.size());
    const auto after = static_cast<std::size_t>(keywords.empty() ? values - 1 : values);
    return (opener.empty() ? 0 : opener.size() + 1) + first + 2 * after;
  }
};

struct EntityKindInfo {
  EntityKind kind;
  std::string_view name;
  RecordForm form;
};

namespace entity_kinds_detail {
inline constexpr std::array<std::u16string_view, 1> kCi{u"ci"};
inline constexpr std::array<std::u16string_view, 1> kPt{u"pt"};
inline constexpr std::array<std::u16string_view, 1> kCs{u"cs"};
inline constexpr std::array<std::u16string_view, 1> kBl{u"BL"};
inline constexpr std::array<std::u16string_view, 1> kSl{u"sl"};
inline constexpr std::array<std::u16string_view, 1> kSc{u"sc"};
inline constexpr std::array<std::u16string_view, 1> kSe{u"se"};
inline constexpr std::array<std::u16string_view, 1> kSo{u"so"};
inline constexpr std::array<std::u16string_view, 1> kSg{u"sg"};
}  // namespace entity_kinds_detail

// Every kind in code order. The solids given as "sl" with repeated corners are
// stored as the smaller solid they reduce to.
inline constexpr std::array<EntityKindInfo, kEntityKindCount> kEntityKinds{{
    {EntityKind::Line, "line", {{}, 4, false, {}}},
    {EntityKind::Circle, "circle", {entity_kinds_detail::kCi, 3, false, {}}},
    {EntityKind::Arc, "arc", {entity_kinds_detail::kCi, 7, true, {}}},
    {EntityKind::Text, "text", {kTextKeywords, 5, true, {}}},
    {EntityKind::Point, "point", {entity_kinds_detail::kPt, 2, false, {}}},
    {EntityKind::Marker, "marker", {entity_kinds_detail::kPt, 5, true, {}}},
    {EntityKind::Dimension, "dimension", {entity_kinds_detail::kCs, 5, true, u"msg"}},
    {EntityKind::Block, "block", {entity_kinds_detail::kBl, 3, true, {}}},
    {EntityKind::Solid2, "two-point solid", {entity_kinds_detail::kSl, 4, false, {}}},
    {EntityKind::Solid3, "triangle solid", {entity_kinds_detail::kSl, 6, false, {}}},
    {EntityKind::Solid4, "quadrilateral solid", {entity_kinds_detail::kSl, 8, true, {}}},
    {EntityKind::SolidC, "arc solid", {entity_kinds_detail::kSc, 8, true, {}}},
    {EntityKind::SolidE, "arc solid, second form", {entity_kinds_detail::kSe, 8, true, {}}},
    {EntityKind::SolidO, "ring solid", {entity_kinds_detail::kSo, 8, true, {}}},
    {EntityKind::SolidG, "ring solid, second form", {entity_kinds_detail::kSg, 8, true, {}}},
}};

constexpr const EntityKindInfo& KindInfo(EntityKind kind) {
  return kEntityKinds[static_cast<std::size_t>(KindCode(kind) - 1)];
}

// The kind whose record form a line takes: its first token, the number of
// tokens after it, and whether a dimension ("msg") is open. The forms with an
// opener go first while their group is open, then the other forms with a
// keyword; the line takes what they leave.
template <class Char>
constexpr std::optional<EntityKind> RecordKind(std::basic_string_view<Char> first, int values,
                                               bool dimensionOpen) {
  for (const bool opened : {true, false}) {
    if (opened && !dimensionOpen) continue;
    for (const EntityKindInfo& k : kEntityKinds) {
      if (k.form.opener.empty() == opened || !k.form.TakesValues(values)) continue;
      for (const std::u16string_view keyword : k.form.keywords) {
        if (KeywordIs(first, keyword)) return k.kind;
      }
    }
  }
  if (KindInfo(EntityKind::Line).form.TakesValues(values + 1)) return EntityKind::Line;
  return std::nullopt;
}

// The array and count that hold one kind in TJGdata, as a type: the visitor
// below hands one of these to its callback, whose Record, Array and Count are
// then known at compile time.
template <EntityKind K, class T, std::vector<T> TJGdata::*ArrayMember,
          int32_t TJGdata::*CountMember>
struct KindStore {
  static constexpr EntityKind kind = K;
  using Record = T;
  static std::vector<T>& Array(TJGdata& g) { return g.*ArrayMember; }
  static const std::vector<T>& Array(const TJGdata& g) { return g.*ArrayMember; }
  static int32_t& Count(TJGdata& g) { return g.*CountMember; }
  static int32_t Count(const TJGdata& g) { return g.*CountMember; }
};

// The stores of all kinds, in code order.
using EntityKindStores =
    std::tuple<KindStore<EntityKind::Line, TJwwEntLine, &TJGdata::EntLine, &TJGdata::EntLineN>,
               KindStore<EntityKind::Circle, TJwwEntCircle, &TJGdata::EntCirc, &TJGdata::EntCircN>,
               KindStore<EntityKind::Arc, TJwwEntArc, &TJGdata::EntArc, &TJGdata::EntArcN>,
               KindStore<EntityKind::Text, TJwwEntText, &TJGdata::EntText, &TJGdata::EntTextN>,
               KindStore<EntityKind::Point, TJwwEntPnt, &TJGdata::EntPnt, &TJGdata::EntPntN>,
               KindStore<EntityKind::Marker, TJwwEntMark, &TJGdata::EntMark, &TJGdata::EntMarkN>,
               KindStore<EntityKind::Dimension, TJwwEntDim, &TJGdata::EntDim, &TJGdata::EntDimN>,
               KindStore<EntityKind::Block, TJwwEntBlk, &TJGdata::EntBlk, &TJGdata::EntBlkN>,
               KindStore<EntityKind::Solid2, TJwwEntSld2, &TJGdata::EntSld2, &TJGdata::EntSld2N>,
               KindStore<EntityKind::Solid3, TJwwEntSld3, &TJGdata::EntSld3, &TJGdata::EntSld3N>,
               KindStore<EntityKind::Solid4, TJwwEntSld4, &TJGdata::EntSld4, &TJGdata::EntSld4N>,
               KindStore<EntityKind::SolidC, TJwwEntSldC, &TJGdata::EntSldC, &TJGdata::EntSldCN>,
               KindStore<EntityKind::SolidE, TJwwEntSldC, &TJGdata::EntSldE, &TJGdata::EntSldEN>,
               KindStore<EntityKind::SolidO, TJwwEntSldD, &TJGdata::EntSldO, &TJGdata::EntSldON>,
               KindStore<EntityKind::SolidG, TJwwEntSldD, &TJGdata::EntSldG, &TJGdata::EntSldGN>>;

template <EntityKind K>
using KindStoreOf =
    std::tuple_element_t<static_cast<std::size_t>(KindCode(K) - 1), EntityKindStores>;

namespace entity_kinds_detail {
template <class F, int32_t... I>
constexpr void VisitStores(F& f, std::integer_sequence<int32_t, I...>) {
  (f(KindStoreOf<static_cast<EntityKind>(I + 1)>{}), ...);
}
}  // namespace entity_kinds_detail

// Calls f(KindStoreOf<kind>{}) for every kind, in code order.
template <class F>
constexpr void ForEachKind(F&& f) {
  entity_kinds_detail::VisitStores(f, std::make_integer_sequence<int32_t, kEntityKindCount>{});
}

// Lists a new entity of the store's kind, appends it to its array by the
// storage rule and gives it the attribute state in force.
template <class Store>
typename Store::Record& NewEntity(TJGdata& g, Store) {
  int32_t& count = Store::Count(g);
  g.SetEntNo(KindCode(Store::kind), count);
  typename Store::Record& e = GrowByStorageRule(Store::Array(g), count);
  g.SetEntAttr(e.att);
  return e;
}

template <EntityKind K>
typename KindStoreOf<K>::Record& NewEntity(TJGdata& g) {
  return NewEntity(g, KindStoreOf<K>{});
}

// Invariants of the table, checked when the header is compiled.
namespace entity_kinds_detail {

constexpr bool InCodeOrder() {
  for (std::size_t i = 0; i < kEntityKinds.size(); ++i) {
    if (KindCode(kEntityKinds[i].kind) != static_cast<int32_t>(i) + 1) return false;
  }
  return true;
}

constexpr bool StoresMatchKinds() {
  bool ok = true;
  int32_t expected = 1;
  ForEachKind([&](auto store) { ok = ok && KindCode(decltype(store)::kind) == expected++; });
  return ok && expected == kEntityKindCount + 1;
}

// Only the line goes without a keyword, and every kind has a name.
constexpr bool KeywordsAndNames() {
  for (const EntityKindInfo& k : kEntityKinds) {
    if (k.name.empty()) return false;
    if (k.form.keywords.empty() != (k.kind == EntityKind::Line)) return false;
    for (const std::u16string_view keyword : k.form.keywords) {
      if (keyword.empty()) return false;
    }
  }
  return true;
}

constexpr bool Overlap(const RecordForm& a, const RecordForm& b) {
  const int low = a.values > b.values ? a.values : b.values;
  return a.TakesValues(low) && b.TakesValues(low);
}

// No two kinds claim the same keyword with the same number of values unless
// an opener tells them apart.
constexpr bool FormsAreDistinct() {
  for (std::size_t i = 0; i < kEntityKinds.size(); ++i) {
    for (std::size_t j = i + 1; j < kEntityKinds.size(); ++j) {
      const RecordForm& a = kEntityKinds[i].form;
      const RecordForm& b = kEntityKinds[j].form;
      if (a.opener != b.opener || !Overlap(a, b)) continue;
      for (const std::u16string_view x : a.keywords) {
        for (const std::u16string_view y : b.keywords) {
          if (x == y) return false;
        }
      }
    }
  }
  return true;
}

constexpr bool TextKeywordsDistinct() {
  for (std::size_t i = 0; i < kTextKeywords.size(); ++i) {
    for (std::size_t j = i + 1; j < kTextKeywords.size(); ++j) {
      if (kTextKeywords[i] == kTextKeywords[j]) return false;
    }
  }
  return true;
}

static_assert(InCodeOrder(), "kEntityKinds lists the kinds in code order");
static_assert(StoresMatchKinds(), "ForEachKind visits the fifteen kinds in code order");
static_assert(KeywordsAndNames(), "every kind but the line has keywords; every kind a name");
static_assert(FormsAreDistinct(), "each record form names one kind");
static_assert(TextKeywordsDistinct(), "text keywords are distinct");
static_assert(TextKindOf(std::u16string_view(u"cs")) == 2, "the dimension text is text kind 2");
static_assert(KeywordIs(std::u16string_view(u"cs"),
                        KindInfo(EntityKind::Dimension).form.keywords[0]),
              "a dimension's text is read with the text keyword of kind 2");

}  // namespace entity_kinds_detail

}  // namespace kesmo
