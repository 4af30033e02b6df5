// Reading and writing the exchange file with a status: what each outcome is
// called, that the old methods still answer false, and that a failed write
// leaves the previous file as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <kesmo/exchange/JwwGaibu.h>
#include "exchange/ReaderInput.h"
#include "exchange/ReaderRules.h"
#include "tests/common/SmallFileSystem.h"
#include "tests/exchange/ExchangeFileFolder.h"

#if defined(__unix__)
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;
using kesmo::ReadStatus;
using kesmo::WriteStatus;

using FileStatus = ExchangeFileFolder;

TEST_F(FileStatus, ReadsAFileThatIsThere) {
  WriteBytes(target_, "\xEF\xBB\xBFhk 30\r\nhp1 5 6\r\n");
  TJGdata g;
  EXPECT_EQ(g.ReadTempFile(target_.u16string()), ReadStatus::Read);
  EXPECT_EQ(g.Jikukaku, 30.0);
  EXPECT_EQ(g.IPoints[1].x, 5.0);
  EXPECT_TRUE(g.MojiCode);
}

// An empty file is read, like any file: it has no lines, so the model keeps its
// initial values, and the answer goes in the ANSI code page.
TEST_F(FileStatus, AnEmptyFileIsRead) {
  WriteBytes(target_, "");
  TJGdata g, fresh;
  g.MojiCode = true;
  EXPECT_EQ(g.ReadTempFile(target_.u16string()), ReadStatus::Read);
  EXPECT_FALSE(g.MojiCode);
  EXPECT_EQ(g.EntN, 0);
  EXPECT_FALSE(g.IPoints[1].flg);
  EXPECT_EQ(g.Jikukaku, fresh.Jikukaku);
  EXPECT_EQ(g.LGrpScale, fresh.LGrpScale);
}

TEST_F(FileStatus, WhatCannotBeReadKeepsTheInitialModel) {
  fs::create_directory(folder_ / "folder");
  struct Case {
    std::u16string name;
    ReadStatus status;
  };
  const std::vector<Case> cases{
      {u"", ReadStatus::NotFound},
      {(folder_ / "missing.txt").u16string(), ReadStatus::NotFound},
      {(folder_ / "folder").u16string(), ReadStatus::NotFound},
  };
  for (const Case& c : cases) {
    TJGdata g, fresh;
    g.MojiCode = true;
    EXPECT_EQ(g.ReadTempFile(c.name), c.status) << fs::path(c.name);
    EXPECT_FALSE(g.MojiCode);
    EXPECT_EQ(g.Jikukaku, fresh.Jikukaku);
    EXPECT_FALSE(g.OpenTempFile(c.name));
  }
}

#if defined(__unix__)
// A pipe of that name is not opened, so reading cannot wait for a writer.
TEST_F(FileStatus, APipeIsNotAFile) {
  ASSERT_EQ(::mkfifo(target_.c_str(), 0644), 0);
  TJGdata g;
  EXPECT_EQ(g.ReadTempFile(target_.u16string()), ReadStatus::NotAFile);
  EXPECT_FALSE(g.OpenTempFile(target_.u16string()));
}

TEST_F(FileStatus, AFileThatMayNotBeReadIsUnreadable) {
  if (::geteuid() == 0) GTEST_SKIP() << "the superuser may read any file";
  WriteBytes(target_, "hk 30\r\n");
  fs::permissions(target_, fs::perms::none);
  TJGdata g;
  EXPECT_EQ(g.ReadTempFile(target_.u16string()), ReadStatus::Unreadable);
  EXPECT_EQ(g.Jikukaku, 0.0);
}
#endif

// A source that hands out its first read in full and then fails, as a disk
// may part-way through a file.
class FailingSource : public kesmo::ByteSource {
 public:
  explicit FailingSource(std::string bytes) : bytes_(std::move(bytes)) {}
  std::ptrdiff_t Read(char* data, std::size_t n) override {
    if (done_ || n > bytes_.size()) return -1;
    done_ = true;
    bytes_.copy(data, n);
    return static_cast<std::ptrdiff_t>(n);
  }
  uint64_t Size() const override { return 1u << 20; }

 private:
  std::string bytes_;
  bool done_ = false;
};

TEST(ReadSource, AReadFailingPartWayKeepsTheLinesBeforeIt) {
  TJGdata g;
  std::string bytes = "\xEF\xBB\xBFhk 30\r\n";  // 10 bytes, then 9 per point line
  for (int k = 0; k < 6; ++k) bytes += "hp1 5 6\r\n";
  ASSERT_EQ(bytes.size(), 64u);  // exactly the first read
  FailingSource source(bytes);
  EXPECT_FALSE(kesmo::TempLineReader::ReadSource(g, source, 64));
  EXPECT_EQ(g.Jikukaku, 30.0);
  EXPECT_TRUE(g.IPoints[1].flg);
  EXPECT_FALSE(g.MojiCode);  // a partly read file is not answered as UTF-8

  TJGdata whole;
  kesmo::MemorySource complete("hk 30\r\n");
  EXPECT_TRUE(kesmo::TempLineReader::ReadSource(whole, complete));
}

TEST_F(FileStatus, WritesTheBufferAndSaysSo) {
  TJGdata g;
  g.SendMem(u"pt 1 2");
  EXPECT_EQ(g.WriteTempFile(target_.u16string()), WriteStatus::Written);
  EXPECT_EQ(ReadBytes(target_), "pt 1 2\r\n");
}

// Each failure names its reason and leaves what was there as it was.
TEST_F(FileStatus, AFailedWriteSaysWhy) {
  const fs::path isFolder = folder_ / "isfolder";
  fs::create_directory(isFolder);
  WriteBytes(folder_ / "plain", "old\r\n");
  struct Case {
    std::u16string name;
    WriteStatus status;
  };
  const std::vector<Case> cases{
      {u"", WriteStatus::NoFileName},
      {std::u16string(u"JWC\0TEMP.TXT", 12), WriteStatus::NoFileName},
      {(folder_ / "missing" / "JWC_TEMP.TXT").u16string(), WriteStatus::NoFolder},
      {(folder_ / "plain" / "JWC_TEMP.TXT").u16string(), WriteStatus::NoFolder},
      {isFolder.u16string(), WriteStatus::NotAFile},
  };
  for (const Case& c : cases) {
    TJGdata g;
    g.SendMem(u"pt 1 2");
    EXPECT_EQ(g.WriteTempFile(c.name), c.status) << fs::path(c.name);
    EXPECT_FALSE(g.SaveTempFile(c.name));
  }
  EXPECT_TRUE(fs::is_directory(isFolder));
  EXPECT_EQ(ReadBytes(folder_ / "plain"), "old\r\n");
  EXPECT_FALSE(fs::exists(folder_ / "missing"));
}

TEST_F(FileStatus, AReadOnlyFileIsNotWritable) {
  WriteBytes(target_, "hq\r\n");
  fs::permissions(target_,
                  fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  TJGdata g;
  g.SendMem(u"pt 1 2");
  EXPECT_EQ(g.WriteTempFile(target_.u16string()), WriteStatus::NotWritable);
  EXPECT_EQ(ReadBytes(target_), "hq\r\n");
  fs::permissions(target_, fs::perms::owner_write, fs::perm_options::add);
}

#if defined(__unix__)
TEST_F(FileStatus, ANewFileInAReadOnlyFolderIsNotWritable) {
  fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
  TJGdata g;
  g.SendMem(u"pt 1 2");
  EXPECT_EQ(g.WriteTempFile(target_.u16string()), WriteStatus::NotWritable);
  fs::permissions(folder_, fs::perms::owner_all);
  EXPECT_FALSE(fs::exists(target_));
}

TEST_F(FileStatus, AWriteThatTheSystemCutsShortFailed) {
  const std::string old = "hp1 0 0\r\n";
  WriteBytes(target_, old);
  TJGdata g;
  for (int k = 0; k < 20; ++k) g.SendMem(u"0 0 100 100");
  WriteStatus status = WriteStatus::Written;
  WithFileSizeLimit(64, [&] { status = g.WriteTempFile(target_.u16string()); });
  EXPECT_EQ(status, WriteStatus::Failed);
  EXPECT_EQ(ReadBytes(target_), old);
}
// The reason of a failed write is looked for where the write went: behind a
// link, in the folder of the file the link leads to.
TEST_F(FileStatus, ALinkIntoAMissingFolderHasNoFolder) {
  fs::create_symlink(folder_ / "missing" / "JWC_TEMP.TXT", target_);
  TJGdata g;
  g.SendMem(u"pt 1 2");
  EXPECT_EQ(g.WriteTempFile(target_.u16string()), WriteStatus::NoFolder);
  EXPECT_TRUE(fs::is_symlink(target_));
  EXPECT_FALSE(fs::exists(folder_ / "missing"));
}
#endif

#if defined(__linux__)
// A file system mounted read-only takes no write, whatever the permissions say:
// the file there and a new file beside it are not writable.
TEST_F(FileStatus, AReadOnlyMountIsNotWritable) {
  const SmallFileSystem disk(64);
  if (!disk.ok()) GTEST_SKIP() << "cannot mount a small file system (needs root)";
  const fs::path there = disk.Path() / "JWC_TEMP.TXT";
  std::ofstream(there, std::ios::binary) << "hq\r\n";
  ASSERT_TRUE(disk.MakeReadOnly());
  for (const fs::path& name : {there, disk.Path() / "NEW.TXT"}) {
    TJGdata g;
    g.SendMem(u"pt 1 2");
    EXPECT_EQ(g.WriteTempFile(name.u16string()), WriteStatus::NotWritable) << name;
  }
  EXPECT_EQ(ReadBytes(there), "hq\r\n");
}

// On a full disk, in a folder that takes no new file, the file is rewritten in
// place only when the room for the new content could be reserved first: here
// it cannot, and the file keeps what it held.
TEST_F(FileStatus, AFullDiskLeavesTheFileAsItWas) {
  const SmallFileSystem disk(64);
  if (!disk.ok()) GTEST_SKIP() << "cannot mount a small file system (needs root)";
  const fs::path there = disk.Path() / "JWC_TEMP.TXT";
  const std::string old = "hq\r\nhk 0\r\nhp1 0 0\r\nhp2 3640 0\r\n";
  std::ofstream(there, std::ios::binary) << old;
  disk.Fill();
  fs::permissions(disk.Path(), fs::perms::owner_read | fs::perms::owner_exec);
  TJGdata g;
  for (int k = 0; k < 5000; ++k) g.SendMem(u"0 0 100 100");
  EXPECT_EQ(g.WriteTempFile(there.u16string()), WriteStatus::Failed);
  EXPECT_EQ(ReadBytes(there), old);
  fs::permissions(disk.Path(), fs::perms::owner_all);
}
#endif

}  // namespace
