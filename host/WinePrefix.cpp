/*
 * Works out the environment Wine processes need and, on first use, builds what is lacking: a
 * compiled locale, a prefix, or both. PrepareWine looks for files on disk to decide, so a later
 * run that finds them returns without starting a process. The locale comes first because the
 * prefix is then set up under it. All child processes draw on one deadline, so a slow step leaves
 * less time for the next.
 */
#include "host/WinePrefix.h"

#include <locale.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "host/ChildProcess.h"
#include "host/WineFonts.h"
#include "util/CodePage.h"

namespace kesmo::host {

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

constexpr char kLocale[] = "ja_JP.UTF-8";
// Wine's set-up of a new prefix takes a minute on a slow machine.
constexpr std::chrono::minutes kSetUpLimit(10);

// Clamped at zero, so a step begun after the deadline gets no time rather than a negative limit.
std::chrono::milliseconds Left(Clock::time_point deadline) {
  return std::max(std::chrono::milliseconds(0),
                  std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()));
}

bool Run(const std::vector<std::string>& argv, const std::vector<std::string>& env,
         Clock::time_point deadline) {
  std::string ignored;
  return RunHelper(argv, env, Left(deadline), ignored);
}

bool LocaleInstalled() {
  const locale_t locale = newlocale(LC_ALL_MASK, kLocale, locale_t{});
  if (locale != locale_t{}) freelocale(locale);
  return locale != locale_t{};
}

// The locale compiled into the prefix's folder, where the system lacks it.
fs::path OwnLocale(const fs::path& prefix) { return prefix / "kesmo-locale"; }

bool CompileLocale(const fs::path& own, Clock::time_point deadline, std::string& error) {
  std::error_code ec;
  fs::create_directories(own, ec);
  // localedef ends with 1 on mere warnings; the compiled locale tells.
  Run({"localedef", "-i", "ja_JP", "-f", "UTF-8", (own / kLocale).string()}, {}, deadline);
  // PrepareWine tests for this same file, so the two paths must stay alike.
  if (fs::exists(own / kLocale / "LC_CTYPE", ec)) return true;
  error = std::string("cannot compile the locale ") + kLocale + " for Wine into " + own.string() +
          " (localedef, package locales)";
  return false;
}

// The fonts' registry file as regedit reads it: UTF-16 with a byte-order mark, CR LF.
std::string RegistryFile(std::string_view utf8) {
  std::u16string text = u"\uFEFF";
  for (const char16_t c : kesmo::Utf8ToUtf16(utf8)) {
    if (c == u'\n') text += u'\r';
    text += c;
  }
  std::string bytes;
  for (const char16_t c : text) {
    // Low byte first: the mark U+FEFF becomes FF FE, and a line feed becomes 0D 00 0A 00.
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>(c >> 8);
  }
  return bytes;
}

bool SetUpPrefix(const fs::path& prefix, std::vector<std::string> env, Clock::time_point deadline,
                 std::string& error) {
  env.push_back("WINEDEBUG=-all");
  std::vector<std::string> boot = env;
  boot.push_back("WINEDLLOVERRIDES=mscoree,mshtml=");
  const fs::path reg = prefix / "kesmo-fonts.reg";
  std::string windowsReg = "Z:" + reg.string();
  for (char& c : windowsReg) c = c == '/' ? '\\' : c;
  Run({"wine", "wineboot", "-i"}, boot, deadline);
  // The temporary stream closes at the end of this statement, so the file is written out before
  // regedit opens it.
  std::ofstream(reg, std::ios::binary) << RegistryFile(WineFontsRegistry());
  const bool fonts = Run({"wine", "regedit", "/S", windowsReg}, env, deadline);
  // The prefix is written when Wine's server ends.
  Run({"wineserver", "-w"}, env, deadline);
  std::error_code ec;
  // The result of wineboot is not kept; system.reg shows whether the prefix came about, and
  // regedit's own result counts for the fonts.
  if (!fs::exists(prefix / "system.reg", ec) || !fonts) {
    error = "cannot set up the Wine prefix " + prefix.string() +
            (Left(deadline).count() == 0 ? " within 10 minutes" : " (wine wineboot, wine regedit)");
    return false;
  }
  return true;
}

}  // namespace

bool PrepareWine(const std::string& display, std::ostream& out, std::vector<std::string>& env,
                 std::string& error) {
  const Clock::time_point deadline = Clock::now() + kSetUpLimit;
  const char* given = std::getenv("WINEPREFIX");
  const char* home = std::getenv("HOME");
  // A variable set to an empty string counts as unset.
  if ((given == nullptr || *given == 0) && (home == nullptr || *home == 0)) {
    error = "no Wine prefix: set WINEPREFIX or HOME";
    return false;
  }
  const fs::path prefix = given && *given ? fs::path(given) : fs::path(home) / ".wine";
  std::error_code ec;
  const bool systemLocale = LocaleInstalled();
  const bool newLocale = !systemLocale && !fs::exists(OwnLocale(prefix) / kLocale / "LC_CTYPE", ec);
  const bool newPrefix = !fs::exists(prefix / "system.reg", ec);
  // Replaces whatever the caller had in env, and comes before the early return, so a ready prefix
  // still yields the settings.
  env = {std::string("LC_ALL=") + kLocale};
  // Needed on every run without the system locale, not just the one that compiles it.
  if (!systemLocale) env.push_back("LOCPATH=" + OwnLocale(prefix).string());
  if (!newLocale && !newPrefix) return true;
  out << "wine: preparing " << (newPrefix ? "the new prefix " : "the prefix ") << prefix.string()
      << " as a Japanese Windows (" << (newLocale ? "the locale ja_JP.UTF-8, " : "")
      << "ANSI code page 932" << (newPrefix ? ", fonts Noto Sans CJK JP" : "")
      << ") before the command's time starts\n"
      << std::flush;
  if (newLocale && !CompileLocale(OwnLocale(prefix), deadline, error)) return false;
  if (!newPrefix) return true;
  // DISPLAY goes into a copy, so the caller's env does not carry it.
  std::vector<std::string> setUp = env;
  setUp.push_back("DISPLAY=" + display);
  return SetUpPrefix(prefix, setUp, deadline, error);
}

}  // namespace kesmo::host
