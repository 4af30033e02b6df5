// Re-emission speed: S_EntAllp against S_EntAll over the same model of
// 1,000,000 entities, 300,000 of them lines in 100,000 polyline groups. The
// groups are contiguous, as the reader stores them, or spread over the whole
// list. allocs_per_line counts heap allocations per output line (the writer
// builds each line and each number in it in its own string). The silent model
// has the same entities with geometry that the drawing commands drop and one
// set of attributes: there allocs_per_entity shows what re-emission itself
// allocates per entity, which must be nothing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include <kesmo/exchange/JwwGaibu.h>
#include "bench/support/HeapCounter.h"
#include "exchange/EntityStore.h"

using kesmo::GrowByStorageRule;

namespace {

constexpr int32_t kGroups = 100'000;
constexpr int32_t kLinesPerGroup = 3;
constexpr int32_t kOthersPerGroup = 7;  // 1,000,000 entities in all

template <class T>
void Store(TJGdata& g, int32_t yn, std::vector<T>& array, int32_t& count, const T& record) {
  g.SetEntNo(yn, count);
  GrowByStorageRule(array, count) = record;
}

enum Layout { kContiguous, kSpread, kSilent };

// Per group: its three lines, then two circles, an arc, a text, a point, a
// solid and a free line, on a few layers, so that attribute commands come and
// go. The silent model has a circle for the point, degenerate geometry and
// one set of attributes.
std::unique_ptr<TJGdata> BuildModel(Layout layout) {
  const bool silent = layout == kSilent;
  const double size = silent ? 0 : 1;
  auto g = std::make_unique<TJGdata>();
  TJwwEntText text;
  text.cn = 1;
  text.mw = text.mh = 3;
  text.x2 = 1;
  text.fo = u"F";
  text.st = silent ? u" " : u"t";
  TJwwEntAttr solid{0, 0, 0, 10, 1, 0, 0};
  for (int32_t c = 1; c <= kGroups; ++c) {
    const double x = c % 1000;
    const int32_t vary = silent ? 0 : c;
    const TJwwEntAttr at{0, 0, vary % 3, 1 + vary % 2, 1, 0, 0};
    for (int32_t k = 0; k < kLinesPerGroup; ++k) {
      Store(*g, 1, g->EntLine, g->EntLineN, TJwwEntLine{at, c, x + k, 0, x + k + size, size});
    }
    Store(*g, 2, g->EntCirc, g->EntCircN, TJwwEntCircle{at, x, 1, 5 * size});
    Store(*g, 2, g->EntCirc, g->EntCircN, TJwwEntCircle{at, x, 2, 6 * size});
    Store(*g, 3, g->EntArc, g->EntArcN, TJwwEntArc{at, x, 3, 5 * size, 0, 90, 1, 0});
    text.att = at;
    text.x1 = x;
    Store(*g, 4, g->EntText, g->EntTextN, text);
    if (silent) {
      Store(*g, 2, g->EntCirc, g->EntCircN, TJwwEntCircle{at, x, 5, 0});
    } else {
      Store(*g, 5, g->EntPnt, g->EntPntN, TJwwEntPnt{at, x, 5});
    }
    solid.Lay = at.Lay;
    if (silent) solid.Col = at.Col;
    Store(*g, 9, g->EntSld2, g->EntSld2N, TJwwEntSld2{solid, 255, x, 6, x + size, 6 + size});
    Store(*g, 1, g->EntLine, g->EntLineN, TJwwEntLine{at, 0, x, 8, x + size, 8 + size});
  }
  if (layout == kSpread) {
    std::shuffle(g->EntNo.begin(), g->EntNo.begin() + g->EntN, std::mt19937(20261216));
  }
  return g;
}

TJGdata& Model(Layout layout) {
  static const std::unique_ptr<TJGdata> models[3] = {BuildModel(kContiguous), BuildModel(kSpread),
                                                     BuildModel(kSilent)};
  return *models[layout];
}

template <void (TJGdata::*Send)(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                                int32_t)>
void BM_Reemit(benchmark::State& state) {
  // The model is shared; the command buffer and send state are reset per run.
  TJGdata& g = Model(static_cast<Layout>(state.range(0)));
  std::size_t allocs = 0;
  std::size_t lines = 0;
  for (auto _ : state) {
    state.PauseTiming();
    g.StopJwwGaibu();
    g.S_Init();
    state.ResumeTiming();
    const std::size_t before = heap::Allocations();
    (g.*Send)(-1, -1, -1, -1, -1, -1, -1, -1);
    allocs += heap::Allocations() - before;
    lines += static_cast<std::size_t>(g.t_MemN);
  }
  g.StopJwwGaibu();
  state.counters["lines"] =
      benchmark::Counter(static_cast<double>(lines) / static_cast<double>(state.iterations()));
  state.counters["allocs_per_line"] = benchmark::Counter(
      static_cast<double>(allocs) / static_cast<double>(std::max<std::size_t>(lines, 1)));
  state.counters["allocs_per_entity"] = benchmark::Counter(
      static_cast<double>(allocs) / static_cast<double>(state.iterations() * g.EntN));
  state.SetItemsProcessed(state.iterations() * g.EntN);
}

BENCHMARK(BM_Reemit<&TJGdata::S_EntAll>)
    ->Name("S_EntAll")
    ->ArgName("layout")  // 0 contiguous groups, 1 spread groups, 2 silent
    ->DenseRange(kContiguous, kSilent)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_Reemit<&TJGdata::S_EntAllp>)
    ->Name("S_EntAllp")
    ->ArgName("layout")  // 0 contiguous groups, 1 spread groups, 2 silent
    ->DenseRange(kContiguous, kSilent)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
