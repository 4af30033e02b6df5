// Whole runs of the command's logic without a display, for comparing builds.
//
//   differential_runs generate FOLDER COUNT SEED
//       writes COUNT random cases FOLDER/case-NNNN/{JWC_TEMP.TXT,Quelt.dat}
//   differential_runs run FOLDER
//       runs every case folder in FOLDER in place, as the host would start the
//       command there and the user would press OK (and Cancel when an entry is
//       refused); the messages shown go to messages.txt beside the two files.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <kesmo/dimension/Unit1.h>
#include "tests/common/HeadlessView.h"
#include "tests/win32/differential/CaseGenerator.h"
#include "util/CodePage.h"
#include "util/X87Precision.h"

using kesmo::UseExtendedPrecision;
using kesmo::Utf16ToUtf8;

namespace fs = std::filesystem;

namespace {

bool WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  return static_cast<bool>(out.flush());
}

int Generate(const fs::path& folder, int count, uint64_t seed) {
  std::mt19937_64 engine(seed);
  for (int i = 1; i <= count; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "case-%04d", i);
    const fs::path dir = folder / name;
    fs::create_directories(dir);
    const GeneratedCase c = GenerateCase(engine);
    if (!WriteBytes(dir / "JWC_TEMP.TXT", c.exchange) ||
        !WriteBytes(dir / "Quelt.dat", c.settings)) {
      std::fprintf(stderr, "cannot write %s\n", dir.string().c_str());
      return 1;
    }
  }
  return 0;
}

void RunCase(const fs::path& dir) {
  HeadlessView view;
  TForm1 form(view, (dir / "kesmo").u16string());
  view.onClose = [&form] { form.FormClose(); };
  form.FormShow();
  form.Button1Click();
  if (!view.closed) form.Button2Click();
  if (view.messages.empty()) return;
  std::string text;
  for (const std::u16string& m : view.messages) text += Utf16ToUtf8(m) + "\n";
  WriteBytes(dir / "messages.txt", text);
}

int Run(const fs::path& folder) {
  std::vector<fs::path> cases;
  for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
    if (e.is_directory()) cases.push_back(e.path());
  }
  std::sort(cases.begin(), cases.end());
  for (const fs::path& dir : cases) RunCase(dir);
  std::printf("%zu runs\n", cases.size());
  return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  // As kesmo.exe does at start-up.
  UseExtendedPrecision();
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "generate" && argc == 5) {
    return Generate(argv[2], std::atoi(argv[3]), std::strtoull(argv[4], nullptr, 10));
  }
  if (mode == "run" && argc == 3) return Run(argv[2]);
  std::fprintf(stderr, "usage: %s generate FOLDER COUNT SEED | run FOLDER\n", argv[0]);
  return 2;
}
