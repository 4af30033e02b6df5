// Fuzz target: a whole run of the command. The input is the settings file
// Quelt.dat, a NUL byte, then the exchange file JWC_TEMP.TXT as the host wrote
// it (without a NUL there is no settings file and all of it is the exchange
// file). The dialog is shown, OK is pressed with the entries the settings file
// gave (Cancel when a check refuses them) and the dialog closes.
// - The command folder then holds the two files and nothing else, and the
//   folder around it is untouched.
// - An exchange file that was rewritten is a list of commands that the host
//   knows, each one line, every number finite and written as a decimal number.
// - A rewritten settings file has its 31 lines, UTF-8 with byte-order mark.
// The folders live in memory (/dev/shm where there is one), one per process,
// and are reused for every input.
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <string_view>

#include <kesmo/dimension/Unit1.h>
#include "fuzz/FuzzCheck.h"
#include "tests/common/HeadlessView.h"
#include "util/TextFile.h"

using kesmo::TextEncoding;

namespace {

namespace fs = std::filesystem;

const std::string kExchange = "JWC_TEMP.TXT";
const std::string kSettings = "Quelt.dat";

// <memory folder>/kesmo-run-fuzz-<pid>/cmd, removed when the process ends.
struct Folders {
  Folders() {
    std::error_code ec;
    const fs::path base =
        fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    around = base / ("kesmo-run-fuzz-" + std::to_string(getpid()));
    command = around / "cmd";
    fs::remove_all(around, ec);
    fs::create_directories(command);
  }
  ~Folders() {
    std::error_code ec;
    fs::remove_all(around, ec);
  }
  fs::path around;
  fs::path command;
};

const Folders& TheFolders() {
  static const Folders folders;
  return folders;
}

void Write(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  FuzzCheck(static_cast<bool>(out));
}

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::set<std::string> Entries(const fs::path& folder) {
  std::set<std::string> names;
  for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
    names.insert(e.path().filename().string());
  }
  return names;
}

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Digits from i on; false when there are none.
bool Digits(std::u16string_view s, std::size_t& i) {
  const std::size_t start = i;
  while (i < s.size() && IsDigit(s[i])) ++i;
  return i > start;
}

bool IsInteger(std::u16string_view s) {
  std::size_t i = (!s.empty() && s[0] == u'-') ? 1 : 0;
  return Digits(s, i) && i == s.size();
}

// A finite number as the writer writes one: -ddd.ddd or -d.dddE-dd, nothing else.
bool IsFiniteNumber(std::u16string_view s) {
  std::size_t i = (!s.empty() && s[0] == u'-') ? 1 : 0;
  if (!Digits(s, i)) return false;
  if (i < s.size() && s[i] == u'.') {
    ++i;
    if (!Digits(s, i)) return false;
  }
  if (i < s.size() && s[i] == u'E') {
    ++i;
    if (i < s.size() && (s[i] == u'-' || s[i] == u'+')) ++i;
    if (!Digits(s, i)) return false;
  }
  if (i != s.size()) return false;
  const std::string ascii(s.begin(), s.end());
  return std::isfinite(std::strtod(ascii.c_str(), nullptr));
}

// The fields of a line, split at single blanks; false on an empty field.
bool Fields(std::u16string_view line, std::vector<std::u16string_view>& fields) {
  fields.clear();
  std::size_t start = 0;
  for (;;) {
    const std::size_t blank = line.find(u' ', start);
    const std::u16string_view field = line.substr(start, blank - start);
    if (field.empty()) return false;
    fields.push_back(field);
    if (blank == std::u16string_view::npos) return true;
    start = blank + 1;
  }
}

bool AllNumbers(const std::vector<std::u16string_view>& f, std::size_t from, std::size_t to) {
  for (std::size_t k = from; k < to; ++k) {
    if (!IsFiniteNumber(f[k])) return false;
  }
  return true;
}

bool IsTextKeyword(std::u16string_view k) {
  return k.size() == 2 && k[0] == u'c' &&
         std::u16string_view(u"hvsroptkz2").find(k[1]) != std::u16string_view::npos;
}

// Whether the line is one of the commands the run sends, in the form the host reads.
bool IsKnownCommand(std::u16string_view line) {
  if (line == u"hq" || line == u"msg") return true;
  if (line.size() == 2 && line[0] == u'z' && line[1] >= u'1' && line[1] <= u'5') return true;
  if (line.substr(0, 3) == u"cn\"" && line.substr(3, 1) == u"$") return true;  // the font
  std::vector<std::u16string_view> f;
  // A text: keyword, four numbers, a blank and the text after a double quote.
  if (line.size() > 3 && IsTextKeyword(line.substr(0, 2)) && line[2] == u' ') {
    const std::size_t quote = line.find(u" \"");
    return quote != std::u16string_view::npos && Fields(line.substr(0, quote), f) &&
           f.size() == 5 && AllNumbers(f, 1, 5);
  }
  if (!Fields(line, f)) return false;
  const std::u16string_view k = f[0];
  if (f.size() == 4) return AllNumbers(f, 0, 4);                                   // a line
  if (k == u"pt") return f.size() == 6 && AllNumbers(f, 1, 5) && IsInteger(f[5]);  // a marker
  if (k == u"cn0") return f.size() == 5 && AllNumbers(f, 1, 5);                    // free text size
  if (f.size() != 1 || k.size() < 3) return false;
  const std::u16string_view head = k.substr(0, 2), value = k.substr(2);
  if (head == u"lg" || head == u"ly") {
    return value.size() == 1 &&
           std::u16string_view(u"0123456789ABCDEF").find(value[0]) != std::u16string_view::npos;
  }
  if (head == u"lc" || head == u"pn" || head == u"lt" || head == u"lw" || head == u"cc" ||
      head == u"cn") {
    return IsInteger(value);
  }
  return false;
}

void CheckCommandFile(const std::string& bytes) {
  FuzzCheck(bytes.size() >= 2 && bytes.substr(bytes.size() - 2) == "\r\n");
  FuzzCheck(bytes.find('\0') == std::string::npos);
  TextEncoding encoding = TextEncoding::Ansi;
  const std::u16string text = DecodeText(bytes, encoding);
  FuzzCheck(encoding == TextEncoding::Utf8 || encoding == TextEncoding::Ansi);
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find(u"\r\n", start);
    FuzzCheck(end != std::u16string::npos);
    const std::u16string_view line = std::u16string_view(text).substr(start, end - start);
    FuzzCheck(line.find_first_of(u"\r\n") == std::u16string_view::npos);
    FuzzCheck(IsKnownCommand(line));
    start = end + 2;
  }
}

void CheckSettingsFile(const std::string& bytes) {
  FuzzCheck(bytes.substr(0, 3) == "\xEF\xBB\xBF");
  std::size_t lines = 0;
  for (std::size_t at = 0; (at = bytes.find("\r\n", at)) != std::string::npos; at += 2) ++lines;
  FuzzCheck(lines == 31 && bytes.substr(bytes.size() - 2) == "\r\n");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::size_t nul = bytes.find('\0');
  const bool withSettings = nul != std::string_view::npos;
  const std::string_view settings = withSettings ? bytes.substr(0, nul) : std::string_view();
  const std::string_view exchange = withSettings ? bytes.substr(nul + 1) : bytes;

  const Folders& folders = TheFolders();
  const fs::path exchangePath = folders.command / kExchange;
  const fs::path settingsPath = folders.command / kSettings;
  Write(exchangePath, exchange);
  std::error_code ec;
  fs::remove(settingsPath, ec);
  if (withSettings) Write(settingsPath, settings);

  {
    HeadlessView view;
    TForm1 form(view, (folders.command / "kesmo").u16string());
    view.onClose = [&] { form.FormClose(); };
    form.FormShow();
    form.Button1Click();
    if (!view.closed) form.Button2Click();  // a check refused the entries
    FuzzCheck(view.closed && !view.selectionOutsideItems);
  }

  std::set<std::string> expected = {kExchange};
  const std::string written = Read(exchangePath);
  const bool rewritten = written != exchange;
  if (rewritten) CheckCommandFile(written);
  if (fs::exists(settingsPath)) {
    expected.insert(kSettings);
    const std::string stored = Read(settingsPath);
    if (!withSettings || stored != settings) CheckSettingsFile(stored);
  }
  FuzzCheck(Entries(folders.command) == expected);
  FuzzCheck(Entries(folders.around) == std::set<std::string>{"cmd"});
  return 0;
}
