#pragma once
// A fresh folder per test for an exchange file, removed afterwards (made
// writable again first, for tests that take its permissions away), with small
// file helpers. Portable: the suite also runs on Windows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <system_error>

#if defined(__unix__)
#include <sys/resource.h>

#include <csignal>
#endif

class ExchangeFileFolder : public testing::Test {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    const std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
    folder_ = fs::temp_directory_path() /
              ("kesmo-exchange-" + name + "-" + std::to_string(std::random_device{}()));
    fs::remove_all(folder_);
    ASSERT_TRUE(fs::create_directory(folder_));
    target_ = folder_ / "JWC_TEMP.TXT";
  }
  void TearDown() override {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(folder_, ec);
  }

  static std::string ReadBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void WriteBytes(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
  }

#if defined(__unix__)
  // Calls write while this process may write files of at most limit bytes: a
  // write that fails half-way, as on a full disk (the limit binds root too).
  template <class Write>
  static void WithFileSizeLimit(rlim_t limit, Write&& write) {
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = limit;
    auto* previous = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    write();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
  }
#endif

  std::filesystem::path folder_;
  std::filesystem::path target_;  // JWC_TEMP.TXT in the folder
};
