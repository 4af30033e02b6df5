// The dialog's show and close sequences and the values it hands to the run.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/common/U16.h"
#include "tests/dimension/FormFixture.h"

namespace dialog = kesmo::dialog;
using kesmo::Utf8ToUtf16;

namespace {

using dialog::ControlId;

// The UTF-8 byte order mark, which the settings file is expected to start with.
const std::string kBom = "\xEF\xBB\xBF";
// Four indicated points 100 apart: a run after OK has something to draw.
const std::string kExchangeWithPoints = "hp1 0 0\r\nhp2 100 0\r\nhp3 50 10\r\nhp4 50 12\r\n";

// Builds the exact bytes of a settings file: the mark, then one value per line, each ended by CR
// LF, the last one too. An empty string still takes up a line.
std::string SettingsBytes(const std::vector<std::string>& lines) {
  std::string bytes = kBom;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

// Gives the selected item's text instead of its index, so a test also notices when the items
// themselves change. at() throws for a control without a list, which fails the test.
std::u16string Shown(const FakeView& v, ControlId id) {
  const int32_t index = v.itemIndex.at(id);
  return index < 0 ? u"(none)" : v.items.at(id).at(static_cast<std::size_t>(index));
}

using DialogForm = FormFixture;

TEST_F(DialogForm, FirstStartShowsTheDefaultsAt50_50) {
  // Stale text that FormShow has to clear.
  view.SetText(ControlId::LabelM, u"left over");
  form.FormShow();

  EXPECT_EQ(form.Fmx, 50);
  EXPECT_EQ(form.Fmy, 50);
  EXPECT_EQ(view.positionCalls, (std::vector<std::pair<int32_t, int32_t>>{{50, 50}}));
  EXPECT_EQ(view.Text(ControlId::LabelM), u"");
  EXPECT_FALSE(form.OKflag);
  // The model exists while the dialog is shown; the closing tests below find the pointer null
  // again.
  ASSERT_NE(form.JG, nullptr);
  EXPECT_EQ(form.DatFile, form.ExeDir + u"Quelt.dat");

  const std::vector<std::pair<ControlId, std::u16string>> shown = {
      {ControlId::ComboBox1, u"線矢印"},   {ControlId::ComboBox2, u"線矢印"},
      {ControlId::ComboBox3, u"(none)"},   {ControlId::ComboBox4, u"0.001"},
      {ControlId::ComboBox5, u"四捨五入"}, {ControlId::RadioGroup1, u"無"},
      {ControlId::RadioGroup2, u"mm"},
  };
  for (const auto& [id, text] : shown) EXPECT_EQ(Shown(view, id), text) << static_cast<int>(id);

  const std::vector<std::pair<ControlId, std::u16string>> edits = {
      {ControlId::Edit1, u"1"},   {ControlId::Edit2, u""},  {ControlId::Edit3, u""},
      {ControlId::Edit4, u"0.5"}, {ControlId::Edit7, u"3"}, {ControlId::Edit8, u"15"},
      {ControlId::Edit5, u"2"},   {ControlId::Edit6, u"2"}, {ControlId::Edit9, u"2"},
  };
  for (const auto& [id, text] : edits) EXPECT_EQ(view.Text(id), text) << static_cast<int>(id);
  for (const ControlId id :
       {ControlId::CheckBox1, ControlId::CheckBox2, ControlId::CheckBox3, ControlId::CheckBox4})
    EXPECT_FALSE(view.Checked(id));

  // With no exchange file in the folder the list still has 11 entries: the current type first,
  // then the ten numbered ones with their default sizes.
  std::vector<std::u16string> styles = {u"現在の文字種(No1)"};
  for (int i = 1; i <= 10; ++i)
    styles.push_back(Utf8ToUtf16("No" + std::to_string(i) + ": W3 H3 D0"));
  EXPECT_EQ(view.items.at(ControlId::ComboBox3), styles);
}

TEST_F(DialogForm, TextStyleListShowsTheHostsTextTypes) {
  // Each row holds ten values, one per text type: widths, heights and spacings. Type 2 takes the
  // second of each and shows W2.5 H2.5 D0.25; type 10 takes the last and shows W1E-5 H4 D-1.
  const std::string sizes =
      "hcw 3 2.5 3 3 3 3 3 3 3 1E-5\r\nhch 3 2.5 3 3 3 3 3 3 3 4\r\nhcd 0 0.25 0 0 0 0 0 0 0 "
      "-1\r\n";
  const std::vector<std::pair<std::string, std::u16string>> current = {
      {"cn0\r\n", u"現在の文字種(Free)"},
      {"cn3\r\n", u"現在の文字種(No3)"},
  };
  for (const auto& [line, item0] : current) {
    // Overwrites the file of the previous round; only the line for the current type differs, so
    // entries 1 to 10 must come out alike both times.
    WriteFile("JWC_TEMP.TXT", line + sizes);
    FakeView v;
    TForm1 f(v, ExePath());
    f.FormShow();
    const std::vector<std::u16string>& items = v.items.at(ControlId::ComboBox3);
    ASSERT_EQ(items.size(), 11u);
    EXPECT_EQ(items[0], item0);
    EXPECT_EQ(items[1], u"No1: W3 H3 D0");
    EXPECT_EQ(items[2], u"No2: W2.5 H2.5 D0.25");
    EXPECT_EQ(items[10], u"No10: W1E-5 H4 D-1");
    // Reading the host's current type does not select it: the user still has to choose.
    EXPECT_EQ(v.itemIndex.at(ControlId::ComboBox3), -1);
  }
}

TEST_F(DialogForm, StoredPositionOffEveryScreenOpensAt50_50) {
  WriteFile("Quelt.dat", SettingsBytes({"-32000", "-32000", "1"}));
  // The same stored position is tried with both answers of the view. It is kept when the view
  // calls it visible, so the view decides and not a limit on the numbers.
  for (const bool visible : {true, false}) {
    FakeView v;
    v.positionVisible = visible;
    TForm1 f(v, ExePath());
    f.FormShow();
    const std::pair<int32_t, int32_t> expected =
        visible ? std::pair{-32000, -32000} : std::pair{50, 50};
    // One call only: the form must settle the position before it moves the window, not move it
    // twice.
    EXPECT_EQ(v.positionCalls, (std::vector{expected})) << visible;
    EXPECT_EQ(std::pair(f.Fmx, f.Fmy), expected);
    // The rest of the file still applies.
    EXPECT_EQ(v.itemIndex.at(ControlId::ComboBox1), 1);
  }
}

// Cancel, the close box, and a close box after a failed OK: neither file is touched.
TEST_F(DialogForm, ClosingWithoutOkWritesNothing) {
  // Values unlike the defaults, so writing the defaults over the file would show.
  const std::string settings = SettingsBytes({"300", "200", "2"});
  const std::vector<std::pair<const char*, void (*)(TForm1&, FakeView&)>> closings = {
      {"cancel", [](TForm1& f, FakeView&) { f.Button2Click(); }},
      {"close box", [](TForm1&, FakeView& v) { v.Close(); }},
      {"failed OK, then close box",
       [](TForm1& f, FakeView& v) {
         // An angle of 180 is refused, so Button1Click returns with the dialog still open and the
         // close box has to end it, with OKflag still false.
         v.SetText(ControlId::Edit8, u"180");
         f.Button1Click();
         v.Close();
       }},
  };
  for (const bool withSettings : {true, false}) {
    for (const auto& [what, close] : closings) {
      SCOPED_TRACE(what);
      // The rounds share the fixture's folder, so both files are put back to a known state first.
      std::filesystem::remove(PathOf("Quelt.dat"));
      if (withSettings) WriteFile("Quelt.dat", settings);
      WriteFile("JWC_TEMP.TXT", kExchangeWithPoints);
      FakeView v;
      TForm1 f(v, ExePath());
      // Leads Close() to FormClose, as a front end would; without it the closing sequence under
      // test would not run from the close box.
      v.onClose = [&f] { f.FormClose(); };
      f.FormShow();
      // A valid choice of text style, so a missing one is not what keeps the files untouched.
      v.SetItemIndex(ControlId::ComboBox3, 0);
      v.left = 640;  // the window was moved
      v.top = 480;
      close(f, v);

      EXPECT_EQ(v.closeCalls, 1);
      EXPECT_FALSE(f.OKflag);
      EXPECT_EQ(f.JG, nullptr);
      EXPECT_TRUE(v.statuses.empty());
      EXPECT_EQ(ReadFile("JWC_TEMP.TXT"), kExchangeWithPoints);
      EXPECT_EQ(Exists("Quelt.dat"), withSettings);
      if (withSettings) {
        EXPECT_EQ(ReadFile("Quelt.dat"), settings);
      }
      // Counts the folder's entries, so a stray file would be noticed too: the exchange file alone
      // gives 1, with the settings file 2.
      EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}),
                withSettings ? 2 : 1);
    }
  }
}

TEST_F(DialogForm, OkRunsThenStoresTheWindowPositionAndSettings) {
  WriteFile("JWC_TEMP.TXT", kExchangeWithPoints);
  // Set before OK is pressed, because Button1Click closes the dialog itself and the run and the
  // saving are checked right after it returns.
  view.onClose = [this] { form.FormClose(); };
  form.FormShow();
  view.SetItemIndex(ControlId::ComboBox3, 1);
  // Set after FormShow, which moved the window to 50, 50; the position saved must be the one at
  // closing time.
  view.left = 120;
  view.top = 80;
  form.Button1Click();

  EXPECT_TRUE(view.messages.empty());
  EXPECT_EQ(form.JG, nullptr);
  EXPECT_EQ(std::pair(form.Fmx, form.Fmy), std::pair(120, 80));
  EXPECT_NE(ReadFile("JWC_TEMP.TXT"), kExchangeWithPoints);  // the run rewrote it
  // Compares bytes, so the order of values, the form of the numbers and the empty lines all count.
  // The file starts with the window position 120, 80 and ends with 100, 0, 50, 10, the coordinates
  // of indicated points 2 and 3.
  EXPECT_EQ(ReadFile("Quelt.dat"),
            SettingsBytes({"120", "80", "0", "0",  "1", "3",   "2", "1",  "",  "",  "0.5",
                           "2",   "2",  "3", "15", "2", "0",   "0", "0",  "0", "0", "0",
                           "0",   "1",  "0", "0",  "0", "100", "0", "50", "10"}));
}

TEST_F(DialogForm, OkWithoutExchangeDataStopsTheRunButSavesTheSettings) {
  view.onClose = [this] { form.FormClose(); };
  form.FormShow();
  view.SetItemIndex(ControlId::ComboBox3, 1);
  view.left = 120;
  view.top = 80;
  form.Button1Click();

  // The entries themselves passed the checks, so this single message comes from after them.
  ASSERT_EQ(view.messages.size(), 1u);  // the run's own zero-length message
  EXPECT_FALSE(Exists("JWC_TEMP.TXT"));
  // The same values as after a successful run except for the last four lines, which stay 0 because
  // there were no indicated points.
  EXPECT_EQ(ReadFile("Quelt.dat"),
            SettingsBytes({"120", "80", "0", "0",  "1", "3", "2", "1", "",  "",  "0.5",
                           "2",   "2",  "3", "15", "2", "0", "0", "0", "0", "0", "0",
                           "0",   "1",  "0", "0",  "0", "0", "0", "0", "0"}));
}

TEST_F(DialogForm, DimOptionsAreTheControlsValues) {
  form.FormShow();
  // The two markers get different indices, so options read from the wrong one of the two lists
  // would show.
  view.SetItemIndex(ControlId::ComboBox1, 11);
  view.SetItemIndex(ControlId::ComboBox2, 7);
  view.SetItemIndex(ControlId::ComboBox3, 10);
  view.SetItemIndex(ControlId::ComboBox4, 8);
  view.SetItemIndex(ControlId::ComboBox5, 0);
  view.SetItemIndex(ControlId::RadioGroup1, 1);
  view.SetItemIndex(ControlId::RadioGroup2, 1);
  view.SetChecked(ControlId::CheckBox2, true);
  view.SetChecked(ControlId::CheckBox4, true);
  // Covers how entries are read: " 1e1" gives 10, as a leading blank is accepted, while "3 " and
  // "abc" give 0. A suffix of full-width space, blank and tab becomes empty.
  const std::vector<std::pair<ControlId, std::u16string>> texts = {
      {ControlId::Edit1, u"2.5"},  {ControlId::Edit2, u"  φ "}, {ControlId::Edit3, u"\u3000 \t"},
      {ControlId::Edit4, u"-0.5"}, {ControlId::Edit5, u"abc"},  {ControlId::Edit6, u" 1e1"},
      {ControlId::Edit7, u"4"},    {ControlId::Edit8, u"30"},   {ControlId::Edit9, u"3 "},
  };
  for (const auto& [id, text] : texts) view.SetText(id, text);

  // Called directly and not through OK, so the values arrive without the checks having run.
  const DimOptions o = form.ReadDimOptions();
  EXPECT_EQ(o.StartMark, 11);
  EXPECT_EQ(o.EndMark, 7);
  EXPECT_EQ(o.MarkScale, 2.5);
  EXPECT_EQ(o.ArrowLength, 4);
  EXPECT_EQ(o.ArrowAngle, 30);
  EXPECT_EQ(o.TextStyle, 10);
  EXPECT_EQ(o.Prefix, u"  φ ");  // kept with its spaces
  EXPECT_EQ(o.Suffix, u"");      // nothing but blanks counts as none
  EXPECT_EQ(o.Precision, 8);
  EXPECT_EQ(o.Rounding, 0);
  EXPECT_EQ(o.ShowZeros, 1);
  EXPECT_EQ(o.ValueUnit, 1);
  // Only CheckBox2 and CheckBox4 were ticked, so exactly two of these four flags may be true.
  EXPECT_FALSE(o.Commas);
  EXPECT_TRUE(o.AppendUnit);
  EXPECT_FALSE(o.FullWidth);
  EXPECT_TRUE(o.AsDimEntity);
  // A negative gap is passed on with its sign.
  EXPECT_EQ(o.TextGap, -0.5);
  EXPECT_EQ(o.ExtOffset, 0);
  EXPECT_EQ(o.ExtOvershoot, 10);
  EXPECT_EQ(o.ReverseOvershoot, 0);
}

}  // namespace
