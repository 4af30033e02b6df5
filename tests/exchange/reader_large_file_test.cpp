// Reading files larger than the reader's blocks: lines, line ends and characters
// that straddle a block boundary read exactly as when the text is read whole.
#include <gtest/gtest.h>

#if defined(__linux__)
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <kesmo/exchange/JwwGaibu.h>
#include "exchange/DenseMemory.h"
#include "exchange/ReaderInput.h"
#include "exchange/ReaderRules.h"
#include "tests/common/Sanitizer.h"
#include "tests/common/TJGdataTestAccess.h"
#include "tests/common/U16.h"
#include "tests/exchange/ShortestRecords.h"
#include "util/CodePage.h"

using kesmo::TJGdataTestAccess;
using kesmo::Utf16ToAnsi;
using kesmo::Utf16ToUtf8;
using kesmo::Utf8ToUtf16;

namespace {

constexpr std::size_t kBlock = 1 << 20;

struct Content {
  std::vector<std::u16string> lines;
  std::string utf8;  // without the byte-order mark
};

void Add(Content& c, const std::u16string& line, const char* end) {
  c.lines.push_back(line);
  c.utf8 += Utf16ToUtf8(line) + end;
}

// Lines of every kind, a CR LF cut by the first block boundary, a lone CR and a
// lone LF, a line longer than two blocks of three-byte characters, and thousands
// of entities so that the arrays are sized ahead.
Content MakeContent() {
  Content c;
  Add(c, u"lc3", "\r\n");
  Add(c, u"cn\"$ＭＳ 明朝", "\r\n");
  int k = 0;
  while (c.utf8.size() < kBlock - 100) {
    Add(c, u"1." + std::u16string(1, u'0' + k % 10) + u" 2 3 4", "\r\n");
    Add(c, u"ch 0 0 1 0 \"寸法 ｱ" + std::u16string(1, u'0' + k % 10), "\r\n");
    ++k;
  }
  // Pad so that, behind the UTF-8 mark, the next line's CR is the first block's
  // last byte and its LF the second block's first.
  const std::size_t pad = kBlock - 1 - 3 - c.utf8.size() - std::string("ci 1 2 ").size();
  Add(c, u"ci 1 2 " + std::u16string(pad, u'3'), "\r\n");
  EXPECT_EQ(c.utf8.substr(kBlock - 4, 2), "\r\n");
  Add(c, u"pt 5 6", "\r");
  Add(c, u"BL 1 1 ドア", "\n");
  Add(c, u"ch 0 0 1 0 \"" + std::u16string(kBlock + 12345, u'あ'), "\r\n");
  for (int j = 0; j < 3000; ++j) Add(c, u"sl 0 0 1 0 1 1 0 1", "\n");
  Add(c, u"ci 7 8 9", "");  // no line end at the end of the file
  return c;
}

class TempFile {
 public:
  explicit TempFile(const std::string& bytes)
      : path_(std::filesystem::temp_directory_path() /
              ("kesmo_reader_large_" +
               std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               std::to_string(reinterpret_cast<std::uintptr_t>(this)) + ".txt")) {
    std::ofstream(path_, std::ios::binary) << bytes;
  }
  ~TempFile() { std::filesystem::remove(path_); }
  std::u16string path() const { return path_.u16string(); }

 private:
  std::filesystem::path path_;
};

void ExpectSameModel(const TJGdata& got, const TJGdata& want) {
  ASSERT_EQ(got.EntN, want.EntN);
  for (int k = 0; k < want.EntN; ++k) {
    EXPECT_EQ(got.EntNo[k].yn, want.EntNo[k].yn) << k;
    EXPECT_EQ(got.EntNo[k].no, want.EntNo[k].no) << k;
  }
  ASSERT_EQ(got.EntLineN, want.EntLineN);
  for (int k = 0; k < want.EntLineN; ++k) EXPECT_EQ(got.EntLine[k], want.EntLine[k]) << k;
  ASSERT_EQ(got.EntTextN, want.EntTextN);
  for (int k = 0; k < want.EntTextN; ++k) EXPECT_EQ(got.EntText[k], want.EntText[k]) << k;
  ASSERT_EQ(got.EntCircN, want.EntCircN);
  for (int k = 0; k < want.EntCircN; ++k) EXPECT_EQ(got.EntCirc[k], want.EntCirc[k]) << k;
  ASSERT_EQ(got.EntPntN, want.EntPntN);
  ASSERT_EQ(got.EntBlkN, want.EntBlkN);
  EXPECT_EQ(got.EntBlk[0].nam, want.EntBlk[0].nam);
  ASSERT_EQ(got.EntSld4N, want.EntSld4N);
  // Sized ahead or not, the array lengths follow the storage rule.
  EXPECT_EQ(got.EntLine.size(), want.EntLine.size());
  EXPECT_EQ(got.EntText.size(), want.EntText.size());
  EXPECT_EQ(got.EntSld4.size(), want.EntSld4.size());
  EXPECT_EQ(got.EntNo.size(), want.EntNo.size());
}

}  // namespace

TEST(ReaderLargeFile, ReadsAsTheWholeText) {
  const Content c = MakeContent();
  TJGdata want;
  for (const auto& line : c.lines) TJGdataTestAccess::ReadTempLine(want, line);
  ASSERT_GT(want.EntLineN, 1000);
  ASSERT_EQ(want.EntCircN, 2);
  ASSERT_EQ(want.EntSld4N, 3000);

  {
    TempFile file("\xEF\xBB\xBF" + c.utf8);
    TJGdata got;
    got.OpenTempFile(file.path());
    EXPECT_TRUE(got.MojiCode);
    ExpectSameModel(got, want);
  }
  {
    TempFile file(Utf16ToAnsi(Utf8ToUtf16(c.utf8)));
    TJGdata got;
    got.OpenTempFile(file.path());
    EXPECT_FALSE(got.MojiCode);
    ExpectSameModel(got, want);
  }
}

TEST(ReaderLargeFile, NulEndsTheTextInALaterBlock) {
  const Content c = MakeContent();
  TJGdata want;
  for (const auto& line : c.lines) {
    if (line.rfind(u"BL", 0) == 0) break;
    TJGdataTestAccess::ReadTempLine(want, line);
  }
  std::string bytes = c.utf8;
  bytes.insert(bytes.find("BL 1 1"), 1, '\0');
  TempFile file("\xEF\xBB\xBF" + bytes);
  TJGdata got;
  got.OpenTempFile(file.path());
  EXPECT_EQ(got.EntBlkN, 0);
  EXPECT_EQ(got.EntSld4N, 0);
  EXPECT_EQ(got.EntN, want.EntN);
  EXPECT_EQ(got.EntPntN, 1);
}

TEST(ReaderLargeFile, LargeArraysGrowToTheirProjectedSize) {
  // Once an array is large, it grows to what the file predicts for it with a
  // few percent to spare, not by doubling (which would copy the whole array and
  // make room for up to twice the entries).
  struct Case {
    const char* what;
    std::string record;
    int repeat;
    int32_t lines, texts;
    std::size_t lineRoom, textRoom, listRoom;
  };
  const Case cases[] = {
      {"120,000 lines and 40,000 texts, evenly mixed",
       "-47165.2523 33576.5104 -6723.2932 26228.0082\r\n"
       "-5050.8935 15159.2973 394.573 -12.5\r\n"
       "ch -3.5 12.25 1 0 \"Door 1\r\n"
       "10 20 30 40\r\n",
       40000, 120000, 40000, 125000, 42000, 166000},
      // Each 15-byte line takes a 168-byte text: more than four times its bytes.
      {"200,000 one-letter texts", "ch 0 0 1 0 \"a\n", 200000, 0, 200000, 1000, 210000, 210000},
      // The shortest records of their kinds: the trailing space makes the last,
      // empty value. A 12-byte text takes 176 bytes with its list entry.
      {"300,000 shortest lines", "0 0 0 \n", 300000, 300000, 0, 310000, 1000, 310000},
      {"200,000 shortest texts", "ch 0 0 0 0 \n", 200000, 0, 200000, 1000, 210000, 210000},
  };
  for (const Case& c : cases) {
    std::string bytes = "\xEF\xBB\xBF";
    for (int k = 0; k < c.repeat; ++k) bytes += c.record;
    TempFile file(bytes);
    TJGdata g;
    g.OpenTempFile(file.path());
    EXPECT_EQ(g.EntLineN, c.lines) << c.what;
    EXPECT_EQ(g.EntTextN, c.texts) << c.what;
    EXPECT_EQ(g.EntN, c.lines + c.texts) << c.what;
    // Where large pages are used, a reservation is rounded up to whole ones:
    // less than one more.
    const auto room = [](std::size_t entries, std::size_t size) {
      return entries + kesmo::DenseUnitBytes() / size;
    };
    EXPECT_LE(g.EntLine.capacity(), room(c.lineRoom, sizeof(TJwwEntLine))) << c.what;
    EXPECT_LE(g.EntText.capacity(), room(c.textRoom, sizeof(TJwwEntText))) << c.what;
    EXPECT_LE(g.EntNo.capacity(), room(c.listRoom, sizeof(TJwwEntNo))) << c.what;
  }
}

TEST(ReaderLargeFile, RoomReservedAheadIsBoundedByTheFile) {
  // A file that begins with texts and then holds only lines that make nothing:
  // the texts' array is not sized as if the whole file were texts.
  std::string bytes;
  for (int k = 0; k < 33000; ++k) bytes += "ch 0 0 1 0 \"t\n";
  bytes += std::string(40 << 20, '\n');
  TempFile file(bytes);
  TJGdata g;
  g.OpenTempFile(file.path());
  EXPECT_EQ(g.EntTextN, 33000);
  EXPECT_LE(g.EntText.capacity() * sizeof(TJwwEntText),
            33000 * sizeof(TJwwEntText) + 2 * bytes.size());
  EXPECT_LT(g.EntText.capacity(), 33000u + 1000u + bytes.size() / 8);
}

// A line may hold at most this many bytes of the file (its line end not
// counted); a longer one is left out as a whole, as a line that no rule takes,
// wherever the blocks of the reading cut it, and the lines after it are read.
TEST(ReaderLargeFile, ALineBeyondTheBoundIsLeftOut) {
  constexpr std::size_t kLineBound = std::size_t{4} << 20;
  const std::string head = "ch 0 0 1 0 \"";
  for (const bool utf16 : {false, true}) {
    for (const std::size_t extra : {0, 1}) {
      const std::size_t units = (utf16 ? kLineBound / 2 : kLineBound) - head.size() + extra;
      std::u16string text = Utf8ToUtf16(head) + std::u16string(units, u'x');
      text += u"\r\nci 1 2 3\r\n";
      std::string bytes = utf16 ? "\xFF\xFE" : "\xEF\xBB\xBF";
      if (utf16) {
        for (const char16_t c : text)
          bytes += {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
      } else {
        bytes += Utf16ToUtf8(text);
      }
      for (const std::size_t block : {std::size_t{4096}, std::size_t{16} << 20}) {
        kesmo::MemorySource source(bytes);
        TJGdata g;
        ASSERT_TRUE(kesmo::TempLineReader::ReadSource(g, source, block));
        EXPECT_EQ(g.EntTextN, extra == 0 ? 1 : 0) << utf16 << " " << extra << " " << block;
        if (extra == 0 && g.EntTextN == 1) {
          EXPECT_EQ(g.EntText[0].st.size(), units);
        }
        EXPECT_EQ(g.EntCircN, 1) << utf16 << " " << extra << " " << block;
      }
    }
  }
}

// The peak is read from /proc in a forked child: Linux only.
#if defined(__linux__)
namespace {

struct PeakOfReading {
  // Above the resident size before reading: the largest while reading, and the
  // size once read (the model with its texts' strings).
  long peakKiB = -1, finalKiB = -1;
};

// A field of /proc/self/status in KiB ("VmRSS", "VmHWM"); -1 when missing.
long StatusKiB(const std::string& field) {
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
  }
  return -1;
}

// Reads into a model in a child process (read(g) does it), from a resident size
// that holds no free memory and a largest resident size reset to it.
template <class ReadInto>
PeakOfReading MeasureInChild(ReadInto read) {
  int fds[2];
  if (::pipe(fds) != 0) return {};
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(fds[0]);
    // Large blocks each in their own mapping, as the allocator starts out (it
    // raises that threshold as blocks are freed), and no freed memory of
    // earlier tests left resident, for new blocks to reuse unseen.
    ::mallopt(M_MMAP_THRESHOLD, 128 << 10);
    ::malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";  // resets VmHWM to VmRSS
    const long before = StatusKiB("VmRSS");
    TJGdata g;
    read(g);
    const PeakOfReading peak{StatusKiB("VmHWM") - before, StatusKiB("VmRSS") - before};
    const bool written = ::write(fds[1], &peak, sizeof peak) == sizeof peak;
    ::_exit(written ? 0 : 1);
  }
  ::close(fds[1]);
  PeakOfReading peak;
  if (child < 0 || ::read(fds[0], &peak, sizeof peak) != sizeof peak) peak = {};
  ::close(fds[0]);
  if (child > 0) ::waitpid(child, nullptr, 0);
  return peak;
}

PeakOfReading ReadInChild(const std::u16string& path) {
  return MeasureInChild([&](TJGdata& g) { g.OpenTempFile(path); });
}

// A reader that kept what it reads would fail here at once rather than take the
// machine's memory.
void LimitAddressSpace() {
  rlimit limit{};
  ::getrlimit(RLIMIT_AS, &limit);
  limit.rlim_cur = std::min<rlim_t>(limit.rlim_cur, rlim_t{2} << 30);
  ::setrlimit(RLIMIT_AS, &limit);
}

// Bytes that are made as they are read: count copies of one byte, then a tail.
class RunSource : public kesmo::ByteSource {
 public:
  RunSource(char fill, uint64_t count, std::string tail)
      : tail_(std::move(tail)), fill_(fill), count_(count) {}
  std::ptrdiff_t Read(char* data, std::size_t n) override {
    const auto run =
        static_cast<std::size_t>(std::min<uint64_t>(n, count_ - std::min(at_, count_)));
    std::memset(data, fill_, run);
    std::size_t done = run;
    for (; done < n && at_ + done < Size(); ++done) data[done] = tail_[at_ + done - count_];
    at_ += done;
    return static_cast<std::ptrdiff_t>(done);
  }
  uint64_t Size() const override { return count_ + tail_.size(); }

 private:
  std::string tail_;
  char fill_;
  uint64_t count_, at_ = 0;
};

}  // namespace

// What the reader holds while it reads does not grow with a line: a file of
// 3 GiB of NUL bytes (sparse, no line end) ends at its first byte, and a line of
// 256 MiB is skipped in blocks.
TEST(ReaderLargeFile, NeitherNulsNorAHugeLineFillTheMemory) {
  if (kAddressSanitizer) GTEST_SKIP() << "the sanitizer keeps freed blocks mapped";
  const std::filesystem::path sparse =
      std::filesystem::temp_directory_path() /
      ("kesmo_reader_sparse_" + std::to_string(::getpid()) + ".txt");
  {
    std::ofstream(sparse, std::ios::binary).put('\0');
    std::filesystem::resize_file(sparse, uint64_t{3} << 30);
  }
  const auto start = std::chrono::steady_clock::now();
  const PeakOfReading nuls = MeasureInChild([&](TJGdata& g) {
    LimitAddressSpace();
    if (g.ReadTempFile(sparse.u16string()) != kesmo::ReadStatus::Read || g.EntN != 0) ::_exit(2);
  });
  const auto took = std::chrono::steady_clock::now() - start;
  std::filesystem::remove(sparse);
  ASSERT_GE(nuls.peakKiB, 0);
  EXPECT_LT(nuls.peakKiB, 16 * 1024);
  EXPECT_LT(took, std::chrono::seconds(5));

  const PeakOfReading line = MeasureInChild([](TJGdata& g) {
    LimitAddressSpace();
    RunSource source('A', uint64_t{256} << 20, "\r\nci 1 2 3\r\n");
    if (!kesmo::TempLineReader::ReadSource(g, source) || g.EntCircN != 1) ::_exit(2);
  });
  ASSERT_GE(line.peakKiB, 0);
  EXPECT_LT(line.peakKiB, 16 * 1024);
}

TEST(ReaderLargeFile, ThePeakOfReadingStaysNearTheModel) {
  // The shortest record of every kind (a trailing space makes the last, empty
  // value): each byte of such a file becomes ten or more bytes of model, so
  // arrays that were copied while they grow would need twice the model.
  if (kAddressSanitizer) GTEST_SKIP() << "the sanitizer keeps freed blocks mapped";
  constexpr std::size_t kFileBytes = 4 << 20;
  for (const ShortestRecord& r : kShortestRecords) {
    const std::string record(r.bytes);
    std::string bytes;
    bytes.reserve(kFileBytes);
    while (bytes.size() + record.size() <= kFileBytes) bytes += record;
    TempFile file(bytes);
    const PeakOfReading peak = ReadInChild(file.path());
    ASSERT_GT(peak.finalKiB, 10 * 1024) << record;
    // The reader's own bounds: its read buffer, one block of entries mapped
    // ahead in each array, and the copy of an array when it first grows to
    // its projected size; the rest is the allocator's and the process's.
    EXPECT_LT(peak.peakKiB, peak.finalKiB + peak.finalKiB / 16 + 4096)
        << record << "model " << peak.finalKiB << " KiB";
  }
}
#endif
