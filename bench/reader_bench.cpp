// Reading and writing large exchange files: OpenTempFile on 1,000,000 and
// 2,000,000 entity records (UTF-8, CP932 and UTF-16), SaveTempFile of 1,000,000
// lines, and the floors to hold them against: one pass over the file in 1 MiB
// pieces that looks at every byte (counts line ends and blanks), and writing the
// bytes that SaveTempFile writes with one fwrite.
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
#include "util/TextFile.h"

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

// Bytes that the model's arrays take at their lengths (the storage rule's whole blocks).
std::size_t ModelBytes(const TJGdata& g) {
  auto bytes = [](const auto& a) { return a.size() * sizeof(a[0]); };
  return bytes(g.EntNo) + bytes(g.EntLine) + bytes(g.EntCirc) + bytes(g.EntArc) + bytes(g.EntText) +
         bytes(g.EntPnt) + bytes(g.EntMark) + bytes(g.EntDim) + bytes(g.EntBlk) + bytes(g.EntSld2) +
         bytes(g.EntSld3) + bytes(g.EntSld4) + bytes(g.EntSldC) + bytes(g.EntSldE) +
         bytes(g.EntSldO) + bytes(g.EntSldG);
}

// One pass over the file in 1 MiB pieces that looks at every byte: the floor
// that the reader is measured against.
void BM_ByteScanFloor(benchmark::State& state, const char* name) {
  const std::string path = BenchFile(name);
  if (Missing(state, path)) return;
  std::unique_ptr<char[]> buf(new char[1 << 20]);
  std::size_t bytes = 0, lineEnds = 0, blanks = 0;
  for (auto _ : state) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    bytes = lineEnds = blanks = 0;
    std::size_t got = 0;
    while ((got = std::fread(buf.get(), 1, 1 << 20, f)) > 0) {
      bytes += got;
      for (std::size_t i = 0; i < got; ++i) {
        lineEnds += buf[i] == '\n';
        blanks += buf[i] == ' ';
      }
    }
    std::fclose(f);
    benchmark::DoNotOptimize(lineEnds);
    benchmark::DoNotOptimize(blanks);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
  state.counters["lines"] = static_cast<double>(lineEnds);
}

void BM_OpenTempFile(benchmark::State& state, const char* name) {
  const std::string path = BenchFile(name);
  if (Missing(state, path)) return;
  const std::u16string fn = Utf8ToUtf16(path);
  const auto fileSize = static_cast<double>(std::filesystem::file_size(path));
  std::size_t peak = 0, model = 0;
  int32_t entities = 0;
  for (auto _ : state) {
    const std::size_t before = heap::InUse();
    heap::ResetPeak();
    auto g = std::make_unique<TJGdata>();
    g->OpenTempFile(fn);
    peak = heap::Peak() - before;
    entities = g->EntN;
    model = ModelBytes(*g);
    state.PauseTiming();
    g.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fileSize));
  state.counters["entities"] = entities;
  state.counters["peak_heap_MB"] = static_cast<double>(peak) / (1024.0 * 1024.0);
  state.counters["peak_per_file_size"] = static_cast<double>(peak) / fileSize;
  state.counters["model_MB"] = static_cast<double>(model) / (1024.0 * 1024.0);
}

// The 1,000,000 lines that SaveTempFile writes.
void FillCommands(TJGdata& g) {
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
}

void BM_SaveTempFile(benchmark::State& state) {
  const std::string path = BenchFile("jwc_save_out.txt");
  if (!std::filesystem::exists(std::filesystem::path(path).parent_path())) {
    state.SkipWithError("missing bench folder; run bench/run_reader_bench.sh");
    return;
  }
  TJGdata g;
  FillCommands(g);
  const std::u16string fn = Utf8ToUtf16(path);
  for (auto _ : state) g.SaveTempFile(fn);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(std::filesystem::file_size(path)));
  state.counters["lines"] = g.t_MemN;
  std::filesystem::remove(path);
}

// The same bytes as SaveTempFile writes, written with one fwrite.
void BM_FwriteFloor(benchmark::State& state) {
  const std::string path = BenchFile("jwc_fwrite_out.txt");
  if (!std::filesystem::exists(std::filesystem::path(path).parent_path())) {
    state.SkipWithError("missing bench folder; run bench/run_reader_bench.sh");
    return;
  }
  TJGdata g;
  FillCommands(g);
  const std::string bytes = EncodeLines(g.t_Mem, static_cast<std::size_t>(g.t_MemN), true);
  for (auto _ : state) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(bytes.size()));
  std::filesystem::remove(path);
}

}  // namespace

BENCHMARK_CAPTURE(BM_LineCountFloor, utf8_1m, "jwc_1m_utf8.txt")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(BM_ByteScanFloor, utf8_1m, "jwc_1m_utf8.txt")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(BM_OpenTempFile, utf8_1m, "jwc_1m_utf8.txt")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_OpenTempFile, cp932_1m, "jwc_1m_cp932.txt")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_OpenTempFile, utf16_1m, "jwc_1m_utf16.txt")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_OpenTempFile, utf8_2m, "jwc_2m_utf8.txt")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_SaveTempFile)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FwriteFloor)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
