/*
 * Ties the life of a temporary folder to one test and points the form at it, so settings and
 * exchange files of different tests never meet. The file helpers take bare names and work on raw
 * bytes, which lets a test compare line ends and the byte order mark too.
 */
#pragma once
// A command folder of its own for each test, with a fake view and the dialog
// logic working in it, as if the executable lived there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include <kesmo/dimension/Unit1.h>
#include "tests/dimension/FakeView.h"

class FormFixture : public ::testing::Test {
 protected:
  FormFixture() : folder(MakeFolder()), form(view, ExePath()) {}
  ~FormFixture() override {
    // The error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  std::u16string ExePath() const { return (folder / "kesmo").u16string(); }
  std::filesystem::path PathOf(const std::string& name) const { return folder / name; }

  void WriteFile(const std::string& name, const std::string& bytes) const {
    std::ofstream out(PathOf(name), std::ios::binary);
    out << bytes;
  }
  std::string ReadFile(const std::string& name) const {
    // A missing file reads as empty text; Exists() tells the two apart.
    std::ifstream in(PathOf(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  bool Exists(const std::string& name) const { return std::filesystem::exists(PathOf(name)); }

  // The order of these members matters: form is built from view and from ExePath(), which needs
  // folder.
  std::filesystem::path folder;
  FakeView view;
  TForm1 form;

 private:
  static std::filesystem::path MakeFolder() {
    std::random_device seed;
    std::mt19937_64 random(seed());
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    for (;;) {
      std::filesystem::path candidate = base / ("kesmo-test-" + std::to_string(random()));
      // False means the name is already taken, so another is drawn; other errors throw and end the
      // loop.
      if (std::filesystem::create_directory(candidate)) return candidate;
    }
  }
};
