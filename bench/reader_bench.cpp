// Reading and writing large exchange files: OpenTempFile on 1,000,000 and
// 2,000,000 entity records (UTF-8, CP932 and UTF-16), SaveTempFile of 1,000,000
// lines, and the floors to hold them against: one pass over the file in 1 MiB
// pieces that looks at every byte (counts line ends and blanks), and writing the
// bytes that SaveTempFile writes with one fwrite. Two more lower bounds show what
// any reader of the file must spend besides that pass: making the model's arrays
// at the sizes the reader ends with, and converting the file's numbers.
// OpenTempFile runs once more with the process barred from large pages, which
// shows what the reader's large-page advice gains.
// The files come from bench/gen_exchange.py; bench/run_reader_bench.sh makes
// them, runs this program and the Python baseline, and prints the ratios.
#include <benchmark/benchmark.h>
#ifdef __linux__
#include <malloc.h>
#include <sys/prctl.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <kesmo/exchange/EntityKinds.h>
#include <kesmo/exchange/JwwGaibu.h>
#include "bench/support/HeapCounter.h"
#include "exchange/DenseMemory.h"
#include "exchange/EntityStore.h"
#include "util/CodePage.h"
#include "util/NumberParse.h"
#include "util/TextFile.h"

namespace number_parse = kesmo::number_parse;
using kesmo::AdviseDenseUse;
using kesmo::EncodeLines;
using kesmo::ForEachKind;
using kesmo::Utf8ToUtf16;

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

// The same for a file to be written: its folder must exist.
bool MissingFolder(benchmark::State& state, const std::string& path) {
  return Missing(state, std::filesystem::path(path).parent_path().string());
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
  std::size_t total = g.EntNo.size() * sizeof(TJwwEntNo);
  ForEachKind([&](auto store) {
    using Store = decltype(store);
    total += Store::Array(g).size() * sizeof(typename Store::Record);
  });
  return total;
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
#ifdef __linux__
    // Freed pages go back to the system, so every run maps its arrays afresh,
    // as the command, which reads one file per process, does.
    malloc_trim(0);
#endif
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fileSize));
  state.counters["entities"] = entities;
  state.counters["peak_heap_MB"] = static_cast<double>(peak) / (1024.0 * 1024.0);
  state.counters["peak_per_file_size"] = static_cast<double>(peak) / fileSize;
  state.counters["model_MB"] = static_cast<double>(model) / (1024.0 * 1024.0);
}

// OpenTempFile while the process may not use transparent large pages. Where the
// system gives them only to memory advised so (its "madvise" mode), the arrays
// are then backed by small pages as if the reader gave no large-page advice;
// the advice to map the pages about to be written still applies.
void BM_OpenTempFileSmallPages(benchmark::State& state, const char* name) {
#ifdef PR_SET_THP_DISABLE
  if (prctl(PR_SET_THP_DISABLE, 1, 0, 0, 0) != 0) {
    state.SkipWithError("large pages cannot be barred");
    return;
  }
  BM_OpenTempFile(state, name);
  prctl(PR_SET_THP_DISABLE, 0, 0, 0, 0);
#else
  state.SkipWithError("large pages cannot be barred on this system");
#endif
}

// The memory half of the reader's floor: the model's sixteen arrays, of the
// same types and lengths as after reading the file (whole blocks of 1000),
// allocated with the large-page advice that the reader gives and filled once
// with value-initialised entries, which writes every byte of them. Nothing is
// parsed; the file is read once beforehand only to learn the lengths.
void BM_ModelMemoryFloor(benchmark::State& state, const char* name) {
  const std::string path = BenchFile(name);
  if (Missing(state, path)) return;
  auto read = std::make_unique<TJGdata>();
  read->OpenTempFile(Utf8ToUtf16(path));
  const TJGdata& sizes = *read;
  auto make = [](const auto& like) {
    std::remove_cvref_t<decltype(like)> array;
    array.reserve(like.size());
    AdviseDenseUse(array.data(), array.capacity() * sizeof(array[0]),
                   like.size() * sizeof(array[0]));
    array.resize(like.size());
    benchmark::DoNotOptimize(array.data());
    return array;
  };
  for (auto _ : state) {
    auto g = std::make_unique<TJGdata>();
    g->EntNo = make(sizes.EntNo);
    ForEachKind(
        [&](auto store) { decltype(store)::Array(*g) = make(decltype(store)::Array(sizes)); });
    benchmark::ClobberMemory();
    state.PauseTiming();
    g.reset();
    state.ResumeTiming();
  }
  state.counters["model_MB"] = static_cast<double>(ModelBytes(sizes)) / (1024.0 * 1024.0);
}

// The number half of the reader's floor: every number token of the file (a
// token outside quoted text that begins with a digit, a sign or a point)
// converted with the reader's number parser, and nothing else. The tokens are
// found and packed together once beforehand, so that the time is the parser's
// alone and does not count the pass over the file a second time.
void BM_NumberFloor(benchmark::State& state, const char* name) {
  const std::string path = BenchFile(name);
  if (Missing(state, path)) return;
  std::string tokens;
  std::vector<uint32_t> ends;
  {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    std::string bytes(static_cast<std::size_t>(std::filesystem::file_size(path)), '\0');
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
    std::fclose(f);
    std::size_t i = 0;
    while (i < bytes.size()) {
      const char c = bytes[i];
      if (c == '"' || c == '=') {  // the rest of the line is text
        while (i < bytes.size() && bytes[i] != '\n') ++i;
        continue;
      }
      if (static_cast<unsigned char>(c) <= ' ') {
        ++i;
        continue;
      }
      const std::size_t begin = i;
      while (i < bytes.size() && static_cast<unsigned char>(bytes[i]) > ' ' && bytes[i] != '"' &&
             bytes[i] != '=')
        ++i;
      if ((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.') {
        tokens.append(bytes, begin, i - begin);
        ends.push_back(static_cast<uint32_t>(tokens.size()));
      }
    }
  }
  for (auto _ : state) {
    double sum = 0;
    uint32_t begin = 0;
    for (const uint32_t end : ends) {
      sum += number_parse::ParseFloat(std::string_view(tokens.data() + begin, end - begin));
      begin = end;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.counters["numbers"] = static_cast<double>(ends.size());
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
  if (MissingFolder(state, path)) return;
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
  if (MissingFolder(state, path)) return;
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
BENCHMARK_CAPTURE(BM_ModelMemoryFloor, utf8_1m, "jwc_1m_utf8.txt")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_NumberFloor, utf8_1m, "jwc_1m_utf8.txt")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_OpenTempFile, utf8_1m, "jwc_1m_utf8.txt")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_OpenTempFileSmallPages, utf8_1m, "jwc_1m_utf8.txt")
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
