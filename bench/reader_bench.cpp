// Reading and writing large exchange files: OpenTempFile on 1,000,000 and
// 2,000,000 entity records (UTF-8 and CP932), SaveTempFile of 1,000,000 lines,
// and the I/O floor of reading the same file and counting its lines.
// The files come from bench/gen_exchange.py; bench/run_reader_bench.sh makes
// them, runs this program and the Python baseline, and prints the ratios.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/support/HeapCounter.h"
#include "exchange/JwwGaibu.h"
#include "util/CodePage.h"

namespace {

std::string BenchFile(const char* name) {
  const char* dir = std::getenv("KESMO_BENCH_DIR");
  return std::string(dir ? dir : "/tmp/kesmo-bench") + "/" + name;
}

bool Missing(benchmark::State& state, const std::string& path) {
  if (std::filesystem::exists(path)) return false;
  state.SkipWithError(("missing " + path + "; run bench/run_reader_bench.sh").c_str());
  return true;
}

void BM_LineCountFloor(benchmark::State& state, const char* name) {
  const std::string path = BenchFile(name);
  if (Missing(state, path)) return;
  std::unique_ptr<char[]> buf(new char[1 << 20]);
  std::size_t bytes = 0, lines = 0;
  for (auto _ : state) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    bytes = lines = 0;
    std::size_t got = 0;
    while ((got = std::fread(buf.get(), 1, 1 << 20, f)) > 0) {
      bytes += got;
      for (const char* p = buf.get();
           (p = static_cast<const char*>(std::memchr(p, '\n', buf.get() + got - p))) != nullptr;
           ++p)
        ++lines;
    }
    std::fclose(f);
    benchmark::DoNotOptimize(lines);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
  state.counters["lines"] = static_cast<double>(lines);
}

void BM_OpenTempFile(benchmark::State& state, const char* name) {
  const std::string path = BenchFile(name);
  if (Missing(state, path)) return;
  const std::u16string fn = Utf8ToUtf16(path);
  const auto fileSize = static_cast<double>(std::filesystem::file_size(path));
  std::size_t peak = 0;
  int32_t entities = 0;
  for (auto _ : state) {
    const std::size_t before = heap::InUse();
    heap::ResetPeak();
    auto g = std::make_unique<TJGdata>();
    g->OpenTempFile(fn);
    peak = heap::Peak() - before;
    entities = g->EntN;
    state.PauseTiming();
    g.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fileSize));
  state.counters["entities"] = entities;
  state.counters["peak_heap_MB"] = static_cast<double>(peak) / (1024.0 * 1024.0);
  state.counters["peak_per_file_size"] = static_cast<double>(peak) / fileSize;
}

void BM_SaveTempFile(benchmark::State& state) {
  const std::string path = BenchFile("jwc_save_out.txt");
  if (!std::filesystem::exists(std::filesystem::path(path).parent_path())) {
    state.SkipWithError("missing bench folder; run bench/run_reader_bench.sh");
    return;
  }
  TJGdata g;
  g.MojiCode = true;
  for (int k = 0; k < 1000000; ++k) {
    switch (k % 4) {
      case 0:
        g.SendMem(u"-47165.2523 33576.5104 -6723.2932 26228.0082");
        break;
      case 1:
        g.SendMem(u"ci -5050.8935 15159.2973 394.573");
        break;
      case 2:
        g.SendMem(u"ch -3.5 12.25 1 0 \"寸法 150");
        break;
      default:
        g.SendMem(u"lc3");
        break;
    }
  }
  const std::u16string fn = Utf8ToUtf16(path);
  for (auto _ : state) g.SaveTempFile(fn);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(std::filesystem::file_size(path)));
  state.counters["lines"] = g.t_MemN;
  std::filesystem::remove(path);
}

}  // namespace

BENCHMARK_CAPTURE(BM_LineCountFloor, utf8_1m, "jwc_1m_utf8.txt")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(BM_OpenTempFile, utf8_1m, "jwc_1m_utf8.txt")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_OpenTempFile, cp932_1m, "jwc_1m_cp932.txt")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_OpenTempFile, utf8_2m, "jwc_2m_utf8.txt")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_SaveTempFile)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
