// Number text speed: StrToFloatSafe against std::from_chars on the same tokens,
// FloatStr against snprintf("%.15g") on the same doubles. The allocs_per_call
// counter shows heap allocations per call (FloatStr's one is its result).
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include <kesmo/util/MyFunc.h>
#include "bench/support/HeapCounter.h"

namespace {

// One shared size for values and tokens, so an index valid in one list is valid in the others.
constexpr std::size_t kTokenCount = 1'000'000;

// Doubles as they appear in exchange and settings files: coordinates with a few
// decimals, whole numbers, scales, small and large magnitudes, full-precision values.
const std::vector<double>& Values() {
  // Built once, on first use, then shared by all four benchmarks. The fixed seed makes every run
  // of one build measure the same numbers.
  static const std::vector<double> values = [] {
    std::mt19937_64 rng(20261216);
    std::uniform_real_distribution<double> coord(-50000.0, 50000.0);
    std::uniform_int_distribution<int> kind(0, 4);
    std::uniform_int_distribution<int> whole(-100000, 100000);
    std::uniform_real_distribution<double> exponent(-12.0, 20.0);
    std::vector<double> v;
    v.reserve(kTokenCount);
    for (std::size_t i = 0; i < kTokenCount; ++i) {
      switch (kind(rng)) {
        case 0:
          // The cast cuts off everything past the third decimal: 12.34567 becomes 12345.67, then
          // 12345, then 12.345.
          v.push_back(static_cast<double>(static_cast<long long>(coord(rng) * 1000)) / 1000);
          break;
        case 1:
          v.push_back(whole(rng));
          break;
        case 2:
          v.push_back(coord(rng));
          break;
        case 3:
          // A uniform exponent spreads the values evenly over the powers of ten from 1e-12 to
          // 1e20; a uniform value would almost never be small.
          v.push_back(std::pow(10.0, exponent(rng)));
          break;
        default:
          v.push_back(1.0 / (1 + whole(rng) % 97));
          break;
      }
    }
    return v;
  }();
  return values;
}

// The same tokens as UTF-16 (for StrToFloatSafe) and as ASCII (for from_chars).
struct Tokens {
  // Entry k of both lists spells the same number, so the two parsers get equal work.
  std::vector<std::u16string> wide;
  std::vector<std::string> narrow;
};

const Tokens& NumericTokens() {
  static const Tokens tokens = [] {
    Tokens t;
    t.wide.reserve(kTokenCount);
    t.narrow.reserve(kTokenCount);
    for (double x : Values()) {
      char buf[32];
      // Fifteen significant digits can round a full-precision value: 1.0 / 3 gives
      // 0.333333333333333. The longest such text has 22 characters, so it fits the buffer.
      const int n = std::snprintf(buf, sizeof buf, "%.15g", x);
      t.narrow.emplace_back(buf, static_cast<std::size_t>(n));
      t.wide.emplace_back(buf, buf + n);
    }
    return t;
  }();
  return tokens;
}

// Call it after the timed loop, when the iteration count is final; `before` must be read after the
// inputs are built, or their allocations would be counted too.
void ReportAllocations(benchmark::State& state, std::size_t before) {
  state.counters["allocs_per_call"] = benchmark::Counter(
      static_cast<double>(heap::Allocations() - before) / static_cast<double>(state.iterations()));
  state.SetItemsProcessed(state.iterations());
}

void BM_StrToFloatSafe(benchmark::State& state) {
  const auto& tokens = NumericTokens().wide;
  std::size_t i = 0;
  const std::size_t before = heap::Allocations();
  for (auto _ : state) {
    benchmark::DoNotOptimize(StrToFloatSafe(tokens[i]));
    // The run may need more iterations than there are tokens, so the index wraps from 999,999 to
    // 0.
    if (++i == tokens.size()) i = 0;
  }
  ReportAllocations(state, before);
}

void BM_FromChars(benchmark::State& state) {
  const auto& tokens = NumericTokens().narrow;
  std::size_t i = 0;
  const std::size_t before = heap::Allocations();
  for (auto _ : state) {
    double v = 0;
    const std::string& s = tokens[i];
    // Takes a pointer range and returns no value, so v is what must be kept alive below.
    std::from_chars(s.data(), s.data() + s.size(), v);
    benchmark::DoNotOptimize(v);
    if (++i == tokens.size()) i = 0;
  }
  ReportAllocations(state, before);
}

void BM_FloatStr(benchmark::State& state) {
  const auto& values = Values();
  std::size_t i = 0;
  const std::size_t before = heap::Allocations();
  for (auto _ : state) {
    // The returned text is a temporary, so its release is timed as well.
    benchmark::DoNotOptimize(FloatStr(values[i]));
    if (++i == values.size()) i = 0;
  }
  ReportAllocations(state, before);
}

void BM_Snprintf15g(benchmark::State& state) {
  const auto& values = Values();
  std::size_t i = 0;
  const std::size_t before = heap::Allocations();
  for (auto _ : state) {
    char buf[32];
    benchmark::DoNotOptimize(std::snprintf(buf, sizeof buf, "%.15g", values[i]));
    // The call above yields only the length; this keeps the written characters in use too.
    benchmark::DoNotOptimize(buf);
    if (++i == values.size()) i = 0;
  }
  ReportAllocations(state, before);
}

BENCHMARK(BM_StrToFloatSafe);
BENCHMARK(BM_FromChars);
BENCHMARK(BM_FloatStr);
BENCHMARK(BM_Snprintf15g);

}  // namespace

BENCHMARK_MAIN();
