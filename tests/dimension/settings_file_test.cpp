// The settings file: what each stored line does to the dialog, and the exact file written.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#ifndef _WIN32
#include <sys/resource.h>

#include <csignal>
#endif

#include "tests/common/U16.h"
#include "tests/dimension/FormFixture.h"
#include "util/CodePage.h"

namespace dialog = kesmo::dialog;
using kesmo::Utf16ToAnsi;
using kesmo::Utf16ToUtf8;

namespace {

using dialog::ControlId;

// The UTF-8 byte order mark, three bytes long. Utf8File puts it in front of the text, and one case
// below uses it alone as a whole file.
const std::string kBom = "\xEF\xBB\xBF";

// Every line gets the line break, the last one too, so no case made here ends in an unterminated
// line. An empty list gives the mark alone.
std::string Utf8File(const std::vector<std::string>& lines, const char* eol = "\r\n") {
  std::string bytes = kBom;
  for (const std::string& line : lines) bytes += line + eol;
  return bytes;
}

// The first 22 lines as a first start with text style 1 would store them.
std::vector<std::string> DefaultLines() {
  return {"50", "50", "0", "0",  "1", "3", "2", "1", "",  "",  "0.5",
          "2",  "2",  "3", "15", "2", "0", "0", "0", "0", "0", "0"};
}

// The number counts from 1, as the lines of the file do: WithLine(9, ...) changes element 8, the
// line read into Edit2. at() throws for 0 or for a number above 22, so a wrong number fails the
// test instead of quietly testing the defaults.
std::string WithLine(std::size_t number, const std::string& value) {
  std::vector<std::string> lines = DefaultLines();
  lines.at(number - 1) = value;
  return Utf8File(lines);
}

// The bytes are split off by shifting, so the result does not depend on the byte order of the
// machine. For example U+5BF8 becomes 5B F8 in big-endian order and F8 5B in little-endian order.
// The mark in front follows the same order.
std::string Utf16File(const std::u16string& text, bool bigEndian) {
  std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (const char16_t c : text) {
    const char hi = static_cast<char>(c >> 8), lo = static_cast<char>(c & 0xFF);
    bytes += bigEndian ? std::string{hi, lo} : std::string{lo, hi};
  }
  return bytes;
}

// One settings file and the dialog expected after reading it. The maps name only the controls that
// differ from a fresh FakeView, and the trailing constructor defaults let a case stop at its last
// difference.
struct ReadCase {
  using Indices = std::map<ControlId, int32_t>;
  using Texts = std::map<ControlId, std::u16string>;
  using Ticks = std::map<ControlId, bool>;
  ReadCase(const char* what_, std::optional<std::string> bytes_, int32_t fmx_ = 50,
           int32_t fmy_ = 50, Indices index_ = {}, Texts text_ = {}, Ticks checked_ = {})
      : what(what_),
        bytes(std::move(bytes_)),
        fmx(fmx_),
        fmy(fmy_),
        index(std::move(index_)),
        text(std::move(text_)),
        checked(std::move(checked_)) {}

  // Not owned: the text must outlive the case. Literals do, and so do the strings of the table in
  // TicksAreAnyNonZeroNumber, whose c_str() is passed here.
  const char* what;
  std::optional<std::string> bytes;  // none: no settings file
  int32_t fmx, fmy;
  // Differences from the dialog's defaults.
  Indices index;
  Texts text;
  Ticks checked;
};

constexpr std::pair<const ControlId, int32_t> kStyle1{ControlId::ComboBox3, 1};

class SettingsFile : public FormFixture {
 protected:
  // Runs one case from a clean start: writes the file, opens a new form on it and compares the
  // complete control maps. Because the expected view starts from the same defaults, a control that
  // changes without being listed fails the case as well.
  void ExpectRead(const ReadCase& c) {
    SCOPED_TRACE(c.what);
    // The cases of a table share one folder, so the file of the case before has to go first.
    // Otherwise a case without a file would read its predecessor's.
    std::filesystem::remove(PathOf("Quelt.dat"));
    if (c.bytes) WriteFile("Quelt.dat", *c.bytes);
    FakeView expected;
    for (const auto& [id, i] : c.index) expected.itemIndex[id] = i;
    for (const auto& [id, t] : c.text) expected.text[id] = t;
    for (const auto& [id, t] : c.checked) expected.checked[id] = t;

    FakeView v;
    TForm1 f(v, ExePath());
    f.FormShow();
    EXPECT_EQ(f.Fmx, c.fmx);
    EXPECT_EQ(f.Fmy, c.fmy);
    // The window is placed exactly once, at the position read, or at 50, 50 when the file gives
    // none.
    EXPECT_EQ(v.positionCalls, (std::vector<std::pair<int32_t, int32_t>>{{c.fmx, c.fmy}}));
    EXPECT_EQ(v.itemIndex, expected.itemIndex);
    EXPECT_EQ(v.text, expected.text);
    EXPECT_EQ(v.checked, expected.checked);
    // Malformed or cut files are accepted silently; no case here may raise a message.
    EXPECT_TRUE(v.messages.empty());
    // Reading never writes.
    EXPECT_EQ(Exists("Quelt.dat"), c.bytes.has_value());
    if (c.bytes) {
      EXPECT_EQ(ReadFile("Quelt.dat"), *c.bytes);
    }
  }
};

TEST_F(SettingsFile, MissingEmptyAndShortFiles) {
  const std::vector<ReadCase> cases = {
      {"no file", std::nullopt},
      {"empty file", ""},
      {"mark only", kBom},
      {"two lines", Utf8File({"300", "200"}), 300, 200},
      {"malformed position", Utf8File({"abc", "-20"}), 0, -20},
      {"ten lines",
       Utf8File({"1", "2", "3", "4", "5", "0", "1", "7.5", "前", "後"}),
       1,
       2,
       {{ControlId::ComboBox1, 3},
        {ControlId::ComboBox2, 4},
        {ControlId::ComboBox3, 5},
        {ControlId::ComboBox4, 0},
        {ControlId::ComboBox5, 1}},
       {{ControlId::Edit1, u"7.5"}, {ControlId::Edit2, u"前"}, {ControlId::Edit3, u"後"}}},
      {"ends after the first check box",
       Utf8File({"7", "8", "0", "0", "1", "3", "2", "1", "", "", "0.5", "2", "2", "3", "15", "2",
                 "1", "1", "1"}),
       7,
       8,
       {kStyle1, {ControlId::RadioGroup1, 1}, {ControlId::RadioGroup2, 1}},
       {},
       {{ControlId::CheckBox1, true}}},
      {"context lines and more are not read",
       Utf8File({"50", "50", "0", "0",  "1", "3", "2", "1", "",  "",      "0.5",
                 "2",  "2",  "3", "15", "2", "0", "0", "0", "0", "0",     "1",
                 "x",  "y",  "z", "1",  "2", "3", "4", "5", "6", "extra", "lines"}),
       50,
       50,
       {kStyle1},
       {},
       {{ControlId::CheckBox4, true}}},
  };
  for (const ReadCase& c : cases) ExpectRead(c);
}

// Only the head of the file is read: a line that the read's limit cuts counts
// as missing, so the file ends before it; what lies beyond is never loaded.
TEST_F(SettingsFile, OnlyTheHeadOfAHugeFileIsRead) {
  std::vector<std::string> cutPrefix = DefaultLines();
  cutPrefix.at(0) = "300";
  cutPrefix.at(8) = std::string(100 * 1024, 'p');
  std::string hugeTail = Utf8File(DefaultLines());
  // The first match lies right after the mark, and the 6 characters replaced are both position
  // numbers with the break between them. The changed position proves that the head was read
  // despite the 8 MiB behind it.
  hugeTail.replace(hugeTail.find("50\r\n50"), 6, "70\r\n80");
  hugeTail += std::string(8 * 1024 * 1024, 'x');
  const std::vector<ReadCase> cases = {
      {"the prefix line cut by the limit",
       Utf8File(cutPrefix),
       300,
       50,
       {{ControlId::ComboBox3, 1}}},
      {"megabytes after the lines read", hugeTail, 70, 80, {kStyle1}},
  };
  for (const ReadCase& c : cases) ExpectRead(c);
}

// The two kinds of control treat an index past the end differently: a combo box gets -1, a radio
// group its last button. For example 12 gives ComboBox2 -1, while 5 gives RadioGroup1 1. Negative
// and malformed numbers become 0 in the cases here, so "3.0" selects 0 and not 3.
TEST_F(SettingsFile, IndicesAreKeptWithinTheirControls) {
  const std::vector<ReadCase> cases = {
      {"start marker -3", WithLine(3, "-3"), 50, 50, {kStyle1, {ControlId::ComboBox1, 0}}},
      {"last end marker", WithLine(4, "11"), 50, 50, {kStyle1, {ControlId::ComboBox2, 11}}},
      {"end marker past the last",
       WithLine(4, "12"),
       50,
       50,
       {kStyle1, {ControlId::ComboBox2, -1}}},
      {"last text style", WithLine(5, "10"), 50, 50, {{ControlId::ComboBox3, 10}}},
      {"text style past the last", WithLine(5, "11"), 50, 50, {{ControlId::ComboBox3, -1}}},
      {"text style huge", WithLine(5, "2147483647"), 50, 50, {{ControlId::ComboBox3, -1}}},
      {"precision negative", WithLine(6, "-1"), 50, 50, {kStyle1, {ControlId::ComboBox4, 0}}},
      {"precision past the last", WithLine(6, "9"), 50, 50, {kStyle1, {ControlId::ComboBox4, -1}}},
      {"precision malformed", WithLine(6, "3.0"), 50, 50, {kStyle1, {ControlId::ComboBox4, 0}}},
      {"rounding past the last", WithLine(7, "3"), 50, 50, {kStyle1, {ControlId::ComboBox5, -1}}},
      {"zeros past the last", WithLine(17, "5"), 50, 50, {kStyle1, {ControlId::RadioGroup1, 1}}},
      {"unit past the last", WithLine(18, "2"), 50, 50, {kStyle1, {ControlId::RadioGroup2, 1}}},
      {"unit negative", WithLine(18, "-7"), 50, 50, {kStyle1, {ControlId::RadioGroup2, 0}}},
  };
  for (const ReadCase& c : cases) ExpectRead(c);
}

// The line is read as a whole number, with 0 for malformed text. Leading blanks, a sign and
// hexadecimal after $ are accepted, so "$A" is 10 and ticks the box. A trailing blank or a decimal
// point makes the line malformed, so "1 " and "1.0" do not.
TEST_F(SettingsFile, TicksAreAnyNonZeroNumber) {
  const std::vector<std::pair<std::string, bool>> lines = {
      {"1", true},  {"2", true},   {" 1", true},   {"-1", true}, {"$A", true},
      {"0", false}, {"1 ", false}, {"abc", false}, {"", false},  {"1.0", false},
  };
  for (const auto& [line, ticked] : lines) {
    ExpectRead({line.c_str(),
                WithLine(19, line),
                50,
                50,
                {kStyle1},
                {},
                {{ControlId::CheckBox1, ticked}}});
  }
}

// Reading neither trims nor validates edit texts: letters in a number box and a text longer than
// can be typed arrive unchanged. An empty line is a value too and clears Edit1 rather than leaving
// its default.
TEST_F(SettingsFile, EditTextsAreTakenAsStored) {
  const std::u16string longPrefix(40, u'接');  // longer than the box lets one type
  const std::vector<ReadCase> cases = {
      {"prefix with leading spaces",
       WithLine(9, "  前置"),
       50,
       50,
       {kStyle1},
       {{ControlId::Edit2, u"  前置"}}},
      {"number with spaces",
       WithLine(8, " 1.5 "),
       50,
       50,
       {kStyle1},
       {{ControlId::Edit1, u" 1.5 "}}},
      {"letters", WithLine(15, "abc"), 50, 50, {kStyle1}, {{ControlId::Edit8, u"abc"}}},
      {"long prefix",
       WithLine(9, Utf16ToUtf8(longPrefix)),
       50,
       50,
       {kStyle1},
       {{ControlId::Edit2, longPrefix}}},
      {"empty scale", WithLine(8, ""), 50, 50, {kStyle1}, {{ControlId::Edit1, u""}}},
  };
  for (const ReadCase& c : cases) ExpectRead(c);
}

// The same nine lines must give the same dialog in each encoding and with each line break. CR LF
// has to count as one break: taken as two, it would put an empty line after each value and shift
// all that follow.
TEST_F(SettingsFile, EncodingsAndLineBreaks) {
  const std::u16string text = u"10\r\n20\r\n2\r\n0\r\n1\r\n3\r\n2\r\n1\r\n寸法\r\n";
  const ReadCase expected = {"",
                             std::nullopt,
                             10,
                             20,
                             {kStyle1, {ControlId::ComboBox1, 2}},
                             {{ControlId::Edit2, u"寸法"}}};
  // The prefix holds characters outside ASCII, so a wrongly detected encoding shows in Edit2 even
  // where the numbers would still be read correctly.
  const std::vector<std::pair<const char*, std::string>> files = {
      {"UTF-8, LF", Utf8File({"10", "20", "2", "0", "1", "3", "2", "1", "寸法"}, "\n")},
      {"UTF-8, CR", Utf8File({"10", "20", "2", "0", "1", "3", "2", "1", "寸法"}, "\r")},
      {"UTF-16LE", Utf16File(text, false)},
      {"UTF-16BE", Utf16File(text, true)},
      {"ANSI without mark", Utf16ToAnsi(text)},
  };
  for (const auto& [what, bytes] : files) {
    ReadCase c = expected;
    c.what = what;
    c.bytes = bytes;
    ExpectRead(c);
  }
}

TEST_F(SettingsFile, SavedFileHoldsTheControlsAndTheRunsContext) {
  form.FormShow();
  form.JG->CurLGrp = 2;
  // The sum is not exactly 0.3 in binary and would show as 0.30000000000000004 with 17 digits. The
  // file must hold the short form 0.3. The scale is set for group 2 because only the current
  // group's scale is stored.
  form.JG->LGrpScale[2] = 0.1 + 0.2;
  form.JG->Jikukaku = -30;
  form.JG->IPoints[1] = {true, 100.5, -20, 0};
  form.JG->IPoints[2] = {true, 1e-5, 1e15, 0};
  form.JG->IPoints[4] = {true, 7, 7, 0};  // only the first three points are stored
  form.Fmx = -8;
  form.Fmy = 1200;
  view.SetItemIndex(ControlId::ComboBox1, 11);
  view.SetItemIndex(ControlId::ComboBox3, -1);
  view.SetItemIndex(ControlId::RadioGroup2, 1);
  view.SetText(ControlId::Edit2, u"  寸法：");
  view.SetText(ControlId::Edit3, u"a\r\nb");  // a line break would split the line
  view.SetText(ControlId::Edit9, u"");
  view.SetChecked(ControlId::CheckBox3, true);
  form.SaveDatFile();

  // The first 22 lines are the position and the controls, in the order they are read back. The
  // nine after them are the context: group 2, its scale, the angle, then x and y of points 1 to 3.
  // Point 3 was not set here and gives the two closing zeros.
  EXPECT_EQ(ReadFile("Quelt.dat"),
            "\xEF\xBB\xBF"
            "-8\r\n1200\r\n11\r\n0\r\n-1\r\n3\r\n2\r\n"
            "1\r\n  寸法：\r\nab\r\n0.5\r\n2\r\n2\r\n3\r\n15\r\n\r\n"
            "0\r\n1\r\n0\r\n0\r\n1\r\n0\r\n"
            "2\r\n0.3\r\n-30\r\n100.5\r\n-20\r\n1E-5\r\n1E15\r\n0\r\n0\r\n");
}

TEST_F(SettingsFile, SaveThenOpenGivesTheSameDialog) {
  form.FormShow();
  form.Fmx = 321;
  form.Fmy = -4;
  // All indices lie within their controls, since reading would change any others and the
  // comparison below would fail.
  const std::vector<std::pair<ControlId, int32_t>> indices = {
      {ControlId::ComboBox1, 8},   {ControlId::ComboBox2, 11}, {ControlId::ComboBox3, 0},
      {ControlId::ComboBox4, 0},   {ControlId::ComboBox5, 1},  {ControlId::RadioGroup1, 1},
      {ControlId::RadioGroup2, 1},
  };
  for (const auto& [id, i] : indices) view.SetItemIndex(id, i);
  const std::vector<std::pair<ControlId, std::u16string>> texts = {
      {ControlId::Edit1, u"2.50"},
      {ControlId::Edit2, u"  幅\u3000"},
      {ControlId::Edit3, u"ｍｍ（参考）"},
      {ControlId::Edit4, u"-1"},
      {ControlId::Edit5, u" 0"},
      {ControlId::Edit6, u"abc"},
      {ControlId::Edit7, u"1000"},
      {ControlId::Edit8, u"179.9"},
      {ControlId::Edit9, u""},
  };
  for (const auto& [id, t] : texts) view.SetText(id, t);
  for (const ControlId id :
       {ControlId::CheckBox1, ControlId::CheckBox2, ControlId::CheckBox3, ControlId::CheckBox4})
    view.SetChecked(id, id != ControlId::CheckBox2);
  form.SaveDatFile();

  // A second form with its own view has only the file in common with the first, so whatever
  // matches below has passed through it.
  FakeView reopened;
  TForm1 next(reopened, ExePath());
  next.FormShow();
  EXPECT_EQ(next.Fmx, 321);
  EXPECT_EQ(next.Fmy, -4);
  EXPECT_EQ(reopened.itemIndex, view.itemIndex);
  EXPECT_EQ(reopened.text, view.text);
  EXPECT_EQ(reopened.checked, view.checked);
}

#ifndef _WIN32
// A write that fails half-way (here: the file size limit) leaves the earlier settings as they were.
TEST_F(SettingsFile, FailedSaveKeepsThePreviousFile) {
  const std::string previous = WithLine(1, "777");
  WriteFile("Quelt.dat", previous);
  form.FormShow();
  view.SetText(ControlId::Edit2, u"new");

  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Only the soft limit is lowered. The hard limit stays, because a process without privileges
  // could not raise it again afterwards.
  rlimit tiny = saved;
  tiny.rlim_cur = 8;
  // By default SIGXFSZ ends the process. When it is ignored, the write beyond 8 bytes returns an
  // error instead, which is the failure the save has to handle.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
  form.SaveDatFile();
  // The limit goes back before the checks, so that neither they nor the test's own output run
  // under it.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_EQ(ReadFile("Quelt.dat"), previous);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}),
            1);  // no temporary left
  // The same form saves successfully once the limit is gone, so the failed attempt leaves nothing
  // behind that blocks a later one.
  form.SaveDatFile();
  EXPECT_NE(ReadFile("Quelt.dat"), previous);
}
#endif

}  // namespace
