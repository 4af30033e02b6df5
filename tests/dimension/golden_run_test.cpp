// Whole dimension runs, byte for byte. Each case is three files under
// data/golden: <case>.in.txt (JWC_TEMP.TXT as the host writes it), <case>.dat
// (Quelt.dat, the dialog's settings) and <case>.out.txt (JWC_TEMP.TXT as the
// command must write it back). derive_expected.py beside them derives the expected
// files from the dimension rules with its own arithmetic (mpmath at the extended
// format's 64-bit significand, doubles where values are kept, and the 15-digit
// number rule) rather than from this program's output.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <string>
#include <vector>

#include <kesmo/dimension/MemoryFailure.h>
#include "tests/common/GoldenActual.h"
#include "tests/dimension/FormFixture.h"

namespace dialog = kesmo::dialog;
using kesmo::kOutOfMemoryExitCode;
using kesmo::MessageKind;

namespace {

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::filesystem::path GoldenPath(const std::string& name) {
  return std::filesystem::path(KESMO_TEST_DATA_DIR) / "golden" / name;
}

// Splits at CR LF so that a mismatch names the line.
std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t at; (at = bytes.find("\r\n", start)) != std::string::npos; start = at + 2) {
    lines.push_back(bytes.substr(start, at - start));
  }
  if (start < bytes.size()) lines.push_back(bytes.substr(start));
  return lines;
}

class GoldenRunTest : public FormFixture, public ::testing::WithParamInterface<const char*> {
 protected:
  // Puts the case's exchange and settings files into the command folder, shows the
  // dialog and closes it the given way.
  void RunCase(const std::string& name, bool ok) {
    const std::string in = ReadBytes(GoldenPath(name + ".in.txt"));
    ASSERT_FALSE(in.empty()) << name;
    WriteFile("JWC_TEMP.TXT", in);
    WriteFile("Quelt.dat", ReadBytes(GoldenPath(name + ".dat")));
    view.onClose = [this] { form.FormClose(); };
    form.FormShow();
    view.left = 321;  // the window was moved while the dialog was open
    view.top = 654;
    if (ok) {
      form.Button1Click();
    } else {
      form.Button2Click();
    }
  }
};

// Unless the name says otherwise: axis angle 0, scale 1, P1 (0, 0), P2 (1000, 0),
// P3 = P4 = (500, 100), line arrows 3 long at 15 degrees at both ends, text type 1
// (W 3, D 0, so "1000" is 6 long), precision 0.001 half up without trailing zeros,
// gap 0.5, offsets 2, the host's current text type 3 and font "ＭＳ ゴシック",
// CP932 without a byte-order mark. The arrow wings are A or B plus
// 3 (cos, sin)(EndAngle + 180 ± 15) with the full pi; EndAngle comes from the
// routines' own pi, so at A it is 180 + 1.8e-13 and the two wings' x, about
// 3 cos 15° = 2.897777478867205, print as 2.8977774788672 and 2.89777747886721.
const char* const kCases[] = {
    "centred",
    // P4 (-50, 100): RunOut 56, shift -3, text at (-56, 100.5); the reversed start's
    // continuation runs under the text to x = -56, its y 100 - 56 sin(1.8e-13°).
    "beyond_start",
    // P4 (1200, 100): RunOut 206, text at (1200, 100.5), continuation to 1206.
    "beyond_end",
    // P1 (1000, 0), P2 (0, 0), P4 (1200, 100): beyond the start on the right, shift +3.
    "beyond_start_right_to_left",
    // P1 (1000, 0), P2 (0, 0), P4 (-50, 100): beyond the end on the left.
    "beyond_end_right_to_left",
    // P4 straight above P1: beyond the start, RunOut 6.
    "text_above_start",
    // P2 (5, 0): 2 x 2.898 > 5, both arrows reversed with 2-long continuations.
    "ends_do_not_fit",
    "ends_do_not_fit_no_overshoot",
    // Marker kinds with MarkScale 2; "pt x y 2 EndAngle code", where EndAngle at A is
    // 180 + 1.8e-13 and prints as 180.
    "markers_1_11",
    "markers_2_3",
    "markers_4_5",
    "markers_6_7",
    "markers_8_9",
    "markers_10_arrow",
    // d = 17 < 7.5 x 2 + 1.25 x 2 = 17.5: reversed; the marker angles turn by 180.
    "markers_1_2_reversed",
    // d = 18: the same ends fit.
    "markers_1_2_fit",
    // Layer group 2 of scale 100 is current (layer A): offsets 200, gap 50, text 600
    // long, arrow 300 long, while the marker keeps magnification 1.
    "scale_100",
    // Axis angles: points and text turned; the last digits carry the routines' pi.
    "axis_90",
    // J = 135: text angle 315, TextDir (7.07106781186548, -7.07106781186548).
    "axis_135",
    // J = 30, P4 beyond the end: continuation along 30° for RunOut 222.025.
    "axis_30",
    // P1 (0, 200): the extension line at P1 runs down, the one at P2 up.
    "p3_between_levels",
    "dim_entity",
    // "L=" + full-width "１０００．００" + "mm" + " (ref)": L = 3 + 21 + 3 + 9 = 36.
    "fullwidth_unit_prefix_suffix",
    // 1234567.891 at two decimals with commas: "1,234,567.89", 18 long.
    "commas",
    // Current type 0 with the free size 2.5, 2.5, 0.5, colour 3: "cn0 2.5 2.5 0.5 3",
    // and the final reset sends nothing.
    "current_type_free",
    // Current type 12: the value in type 1; the final reset sends "cn12".
    "current_type_12",
    // The same run in UTF-8 with byte-order mark and in CP932: "幅1ｍ（参考）", metres,
    // line width 0 sent because the host's file carries "lw0".
    "utf8",
    "cp932",
};

TEST_P(GoldenRunTest, WritesTheExpectedExchangeFile) {
  const std::string name = GetParam();
  RunCase(name, true);
  EXPECT_TRUE(view.messages.empty()) << name;
  EXPECT_EQ(view.statuses, (std::vector<std::u16string>{u"処理中です", u"ファイル生成中です"}));
  const std::string expected = ReadBytes(GoldenPath(name + ".out.txt"));
  const std::string actual = ReadFile("JWC_TEMP.TXT");
  const std::string kept = KeepActualIfDifferent(name + ".out.txt", actual, expected);
  EXPECT_EQ(Lines(actual), Lines(expected)) << name << kept;
  EXPECT_EQ(actual, expected) << name << ": bytes" << kept;
}

INSTANTIATE_TEST_SUITE_P(Golden, GoldenRunTest, ::testing::ValuesIn(kCases));

using GoldenStopTest = GoldenRunTest;

TEST_F(GoldenStopTest, ZeroLengthLeavesTheExchangeFileAndSavesSettings) {
  // P1 (0, 0) and P2 (0, 500) on axis angle 0: A and B coincide.
  RunCase("zero_length", true);
  ASSERT_EQ(view.messages.size(), 1u);
  EXPECT_EQ(view.messages[0].text, u"寸法が「0」になりますので作図出来ません");
  EXPECT_EQ(view.messages[0].kind, MessageKind::Confirmation);
  EXPECT_TRUE(view.statuses.empty());
  EXPECT_EQ(ReadFile("JWC_TEMP.TXT"), ReadBytes(GoldenPath("zero_length.in.txt")));
  const std::vector<std::string> settings = Lines(ReadFile("Quelt.dat"));
  ASSERT_GE(settings.size(), 2u);
  EXPECT_EQ(settings[0],
            "\xEF\xBB\xBF"
            "321");
  EXPECT_EQ(settings[1], "654");
}

TEST_F(GoldenStopTest, CancelWritesNothing) {
  RunCase("centred", false);
  EXPECT_TRUE(view.statuses.empty());
  EXPECT_EQ(ReadFile("JWC_TEMP.TXT"), ReadBytes(GoldenPath("centred.in.txt")));
  EXPECT_EQ(ReadFile("Quelt.dat"), ReadBytes(GoldenPath("centred.dat")));
}

// Entries that pass the dialog's checks, or a drawing, whose numbers overflow in
// the run: it stops before sending anything, as on a zero length, with its own
// message. The host would read NAN and INF as 0 and draw at the origin.
TEST_F(GoldenStopTest, NumbersTooLargeToDrawLeaveTheExchangeFileAndSaveSettings) {
  // The centred case at the scale 1:100, where a distance of 1e308 paper
  // millimetres is beyond the range of a double in drawing units.
  std::string centred = ReadBytes(GoldenPath("centred.in.txt"));
  const std::string unitScales = "hs 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1";
  ASSERT_NE(centred.find(unitScales), std::string::npos);
  centred.replace(centred.find(unitScales), unitScales.size(),
                  "hs 100 100 100 100 100 100 100 100 100 100 100 100 100 100 100 100");
  struct Case {
    const char* name;
    int settingsLine;  // 1-based line of Quelt.dat replaced by 1e308; 0 none
    std::string exchange;
  };
  const Case cases[] = {
      {"text gap", 11, centred},
      {"extension line offset", 12, centred},
      {"overshoot", 13, centred},
      {"huge scale and far points", 0,
       "hk 1e300\r\n"
       "hs 1e308 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\r\n"
       "hp1 -1e308 0\r\nhp2 1e308 0\r\nhp3 0 1e308\r\nhp4 1e308 -1e308\r\n"},
      {"measured length overflows", 0, "hp1 -1e308 0\r\nhp2 1e308 0\r\nhp3 0 5\r\nhp4 0 5\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> settings = Lines(ReadBytes(GoldenPath("centred.dat")));
    if (c.settingsLine > 0) settings[static_cast<std::size_t>(c.settingsLine) - 1] = "1e308";
    std::string dat;
    for (const std::string& line : settings) dat += line + "\r\n";
    WriteFile("Quelt.dat", dat);
    WriteFile("JWC_TEMP.TXT", c.exchange);
    FakeView caseView;
    TForm1 caseForm(caseView, ExePath());
    caseView.onClose = [&caseForm] { caseForm.FormClose(); };
    caseForm.FormShow();
    caseView.left = 321;
    caseForm.Button1Click();
    ASSERT_EQ(caseView.messages.size(), 1u) << ReadFile("JWC_TEMP.TXT");
    EXPECT_EQ(caseView.messages[0].text, u"数値が大き過ぎますので作図出来ません");
    EXPECT_EQ(caseView.messages[0].kind, MessageKind::Confirmation);
    EXPECT_TRUE(caseView.statuses.empty());
    EXPECT_EQ(ReadFile("JWC_TEMP.TXT"), c.exchange);
    const std::vector<std::string> saved = Lines(ReadFile("Quelt.dat"));
    ASSERT_GE(saved.size(), 1u);
    EXPECT_EQ(saved[0],
              "\xEF\xBB\xBF"
              "321");
  }
}

// Out of memory anywhere in the dialog's events ends the program with its own
// exit code instead of an abort, and both files keep what they held.
TEST_F(GoldenStopTest, OutOfMemoryEndsTheProgramWithBothFilesAsTheyWere) {
  struct Case {
    const char* name;
    bool duringShow;  // else during the run, after OK
  };
  for (const Case c : {Case{"while the dialog is shown", true}, Case{"during the run", false}}) {
    SCOPED_TRACE(c.name);
    const std::string in = ReadBytes(GoldenPath("centred.in.txt"));
    const std::string dat = ReadBytes(GoldenPath("centred.dat"));
    WriteFile("JWC_TEMP.TXT", in);
    WriteFile("Quelt.dat", dat);
    EXPECT_EXIT(
        {
          // The view's calls are where the logic's allocations meet the toolkit.
          struct ExhaustedView : FakeView {
            bool inShow = false;
            void SetItems(dialog::ControlId id, const std::vector<std::u16string>& items) override {
              if (inShow) throw std::bad_alloc();
              FakeView::SetItems(id, items);
            }
            void SetStatus(const std::u16string&) override { throw std::bad_alloc(); }
          } exhausted;
          exhausted.inShow = c.duringShow;
          TForm1 f(exhausted, ExePath());
          exhausted.onClose = [&f] { f.FormClose(); };
          f.FormShow();
          f.Button1Click();
          std::exit(0);
        },
        ::testing::ExitedWithCode(kOutOfMemoryExitCode), "");
    EXPECT_EQ(ReadFile("JWC_TEMP.TXT"), in);
    EXPECT_EQ(ReadFile("Quelt.dat"), dat);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                            std::filesystem::directory_iterator()),
              2);
  }
}

}  // namespace
