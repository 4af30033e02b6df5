// The checks on OK: their order, messages and focus, and what a failure leaves alone.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/common/U16.h"
#include "tests/dimension/FormFixture.h"

namespace dialog = kesmo::dialog;
using kesmo::MessageKind;

namespace {

using dialog::ControlId;

// These texts must equal the form's messages character for character, as the tests compare whole
// strings.
const std::u16string kStartMsg = u"始点側の端点・矢印を指定して下さい";
const std::u16string kEndMsg = u"終点側の端点・矢印を指定して下さい";
const std::u16string kScaleMsg = u"端点（点マーカ）の倍率を指定して下さい";
const std::u16string kLengthMsg = u"矢印の長さを入力して下さい";
const std::u16string kAngleMsg = u"矢印の角度を入力して下さい";
const std::u16string kStyleMsg = u"寸法値の文字種類を指定して下さい";
const std::u16string kPrecisionMsg = u"寸法値の精度を指定して下さい";
const std::u16string kRoundingMsg = u"寸法値の丸め方法を指定して下さい";
const std::u16string kZerosMsg = u"寸法値の小数点以下０表示を無しか有りか指定して下さい";
const std::u16string kUnitMsg = u"寸法値の単位をmmかｍか指定して下さい";
const std::u16string kOffsetMsg = u"計測点と寸法補助線の距離\u3000を入力して下さい";
const std::u16string kOvershootMsg = u"寸法補助線のはみ出し距離\u3000を入力して下さい";
const std::u16string kReverseMsg = u"逆矢印の寸法はみだし距離\u3000を入力して下さい";

class DialogChecks : public FormFixture {
 protected:
  // First start with a text style chosen: every check passes.
  void ShowValid() {
    // The order matters: the text style list is filled and left without a selection while the form
    // is shown, so the choice has to come afterwards.
    form.FormShow();
    view.SetItemIndex(ControlId::ComboBox3, 1);
  }
};

struct CheckCase {
  const char* what;
  // Applied to a dialog that would pass, so the one change alone decides the outcome.
  std::function<void(FakeView&)> change;
  std::u16string message;  // empty: every check passes
  // Also the control expected to receive the focus; not looked at when message is empty.
  ControlId focus = ControlId::None;
};

void Text(FakeView& v, ControlId id, const char16_t* text) { v.SetText(id, text); }
// Index -1 is the state of a list or radio group in which nothing is chosen.
void NoItem(FakeView& v, ControlId id) { v.SetItemIndex(id, -1); }

TEST_F(DialogChecks, EachEntryFailsWithItsMessageAndFocusOrPasses) {
  // The values sit on both sides of each limit. The scale must be above 0, so 0.001 passes and 0
  // fails. The length must be above 0 and at most 1000, so 1000 and 1e3 pass and 1000.0001 fails.
  // The angle must lie between 0 and 180 with both ends excluded, so 179.9 passes and 180 fails. A
  // trailing blank, as in "2 ", is enough for the scale to be refused.
  const std::vector<CheckCase> cases = {
      {"start marker", [](FakeView& v) { NoItem(v, ControlId::ComboBox1); }, kStartMsg,
       ControlId::ComboBox1},
      {"end marker", [](FakeView& v) { NoItem(v, ControlId::ComboBox2); }, kEndMsg,
       ControlId::ComboBox2},
      {"scale 0", [](FakeView& v) { Text(v, ControlId::Edit1, u"0"); }, kScaleMsg,
       ControlId::Edit1},
      {"scale negative", [](FakeView& v) { Text(v, ControlId::Edit1, u"-1"); }, kScaleMsg,
       ControlId::Edit1},
      {"scale letters", [](FakeView& v) { Text(v, ControlId::Edit1, u"abc"); }, kScaleMsg,
       ControlId::Edit1},
      {"scale empty", [](FakeView& v) { Text(v, ControlId::Edit1, u""); }, kScaleMsg,
       ControlId::Edit1},
      {"scale trailing space", [](FakeView& v) { Text(v, ControlId::Edit1, u"2 "); }, kScaleMsg,
       ControlId::Edit1},
      {"scale small", [](FakeView& v) { Text(v, ControlId::Edit1, u"0.001"); }, u"",
       ControlId::None},
      {"length 0", [](FakeView& v) { Text(v, ControlId::Edit7, u"0"); }, kLengthMsg,
       ControlId::Edit7},
      {"length 1000", [](FakeView& v) { Text(v, ControlId::Edit7, u"1000"); }, u"",
       ControlId::None},
      {"length 1e3", [](FakeView& v) { Text(v, ControlId::Edit7, u"1e3"); }, u"", ControlId::None},
      {"length above 1000", [](FakeView& v) { Text(v, ControlId::Edit7, u"1000.0001"); },
       kLengthMsg, ControlId::Edit7},
      {"angle 179.9", [](FakeView& v) { Text(v, ControlId::Edit8, u"179.9"); }, u"",
       ControlId::None},
      {"angle 180", [](FakeView& v) { Text(v, ControlId::Edit8, u"180"); }, kAngleMsg,
       ControlId::Edit8},
      {"angle -5", [](FakeView& v) { Text(v, ControlId::Edit8, u"-5"); }, kAngleMsg,
       ControlId::Edit8},
      {"angle 0", [](FakeView& v) { Text(v, ControlId::Edit8, u"0"); }, kAngleMsg,
       ControlId::Edit8},
      {"text style", [](FakeView& v) { NoItem(v, ControlId::ComboBox3); }, kStyleMsg,
       ControlId::ComboBox3},
      {"precision", [](FakeView& v) { NoItem(v, ControlId::ComboBox4); }, kPrecisionMsg,
       ControlId::ComboBox4},
      {"rounding", [](FakeView& v) { NoItem(v, ControlId::ComboBox5); }, kRoundingMsg,
       ControlId::ComboBox5},
      {"zeros", [](FakeView& v) { NoItem(v, ControlId::RadioGroup1); }, kZerosMsg,
       ControlId::RadioGroup1},
      {"unit", [](FakeView& v) { NoItem(v, ControlId::RadioGroup2); }, kUnitMsg,
       ControlId::RadioGroup2},
      {"offset negative", [](FakeView& v) { Text(v, ControlId::Edit5, u"-0.1"); }, kOffsetMsg,
       ControlId::Edit5},
      {"overshoot negative", [](FakeView& v) { Text(v, ControlId::Edit6, u"-1"); }, kOvershootMsg,
       ControlId::Edit6},
      {"reverse negative", [](FakeView& v) { Text(v, ControlId::Edit9, u"-2"); }, kReverseMsg,
       ControlId::Edit9},
      {"distances of letters read 0",
       [](FakeView& v) {
         // Letters fail in Edit1 but pass here: an unreadable entry counts as 0, which the scale
         // refuses and these distances accept, since they only have to be not negative.
         Text(v, ControlId::Edit5, u"x");
         Text(v, ControlId::Edit6, u"abc");
         Text(v, ControlId::Edit9, u"1,5");
       },
       u"", ControlId::None},
      {"distances 0",
       [](FakeView& v) {
         Text(v, ControlId::Edit5, u"0");
         Text(v, ControlId::Edit6, u"0");
         Text(v, ControlId::Edit9, u"0");
       },
       u"", ControlId::None},
      {"unchecked entries",
       [](FakeView& v) {
         // None of these has a check: a negative gap in Edit4, a prefix and suffix of nothing but
         // blanks, and ticked boxes all let OK go through.
         Text(v, ControlId::Edit4, u"-3");
         Text(v, ControlId::Edit2, u"  ");
         Text(v, ControlId::Edit3, u"mm\u3000");
         v.SetChecked(ControlId::CheckBox1, true);
         v.SetChecked(ControlId::CheckBox4, true);
       },
       u"", ControlId::None},
  };
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a fresh view and form, so no message or focus call carries over; the
    // fixture's own pair stays unused. No onClose is set, so Close() is only counted.
    FakeView v;
    TForm1 f(v, ExePath());
    f.FormShow();
    // Without this choice the missing text style would stop every case meant to pass. It comes
    // before the change so that the "text style" case can take it back.
    v.SetItemIndex(ControlId::ComboBox3, 1);
    c.change(v);
    f.Button1Click();
    if (c.message.empty()) {
      EXPECT_TRUE(v.messages.empty());
      EXPECT_TRUE(f.OKflag);
      EXPECT_EQ(v.closeCalls, 1);
    } else {
      // Asserted, not just expected, because the next lines index the first message.
      ASSERT_EQ(v.messages.size(), 1u);
      EXPECT_EQ(v.messages[0].text, c.message);
      EXPECT_EQ(v.messages[0].kind, MessageKind::Warning);
      // Compares the whole list of calls, so a second focus change would fail as well.
      EXPECT_EQ(v.focusCalls, std::vector<ControlId>{c.focus});
      EXPECT_FALSE(f.OKflag);
      EXPECT_EQ(v.closeCalls, 0);
    }
  }
}

// Nothing is selected in the text style list on a first start, while the defaults of the entries
// checked before it pass, so an untouched dialog stops exactly there.
TEST_F(DialogChecks, FirstStartAsksForTheTextStyle) {
  form.FormShow();
  form.Button1Click();
  ASSERT_EQ(view.messages.size(), 1u);
  EXPECT_EQ(view.messages[0].text, kStyleMsg);
  EXPECT_EQ(view.focus, ControlId::ComboBox3);
  EXPECT_EQ(view.closeCalls, 0);
}

TEST_F(DialogChecks, SeveralWrongEntriesAreReportedOneAtATimeInOrder) {
  ShowValid();
  // The four faults are set in reverse of the order in which they are reported, so the result
  // cannot come from the order of editing.
  NoItem(view, ControlId::RadioGroup2);
  Text(view, ControlId::Edit9, u"-1");
  Text(view, ControlId::Edit7, u"0");
  NoItem(view, ControlId::ComboBox2);
  // Copies taken after the faults are in place: the failed OK must keep even the wrong values,
  // neither resetting nor correcting them.
  const auto indexBefore = view.itemIndex;
  const auto textBefore = view.text;
  const auto checkedBefore = view.checked;

  form.Button1Click();
  ASSERT_EQ(view.messages.size(), 1u);
  EXPECT_EQ(view.messages.back().text, kEndMsg);
  EXPECT_EQ(view.focus, ControlId::ComboBox2);
  // A failed check leaves every entry as it was.
  EXPECT_EQ(view.itemIndex, indexBefore);
  EXPECT_EQ(view.text, textBefore);
  EXPECT_EQ(view.checked, checkedBefore);

  // Each step repairs the fault just reported and names the message expected next: end marker,
  // then length, then unit, then reverse distance.
  const std::vector<std::pair<std::function<void()>, std::u16string>> corrections = {
      {[&] { view.SetItemIndex(ControlId::ComboBox2, 4); }, kLengthMsg},
      {[&] { Text(view, ControlId::Edit7, u"3"); }, kUnitMsg},
      {[&] { view.SetItemIndex(ControlId::RadioGroup2, 1); }, kReverseMsg},
  };
  for (const auto& [correct, next] : corrections) {
    correct();
    form.Button1Click();
    EXPECT_EQ(view.messages.back().text, next);
  }
  // One message from the first OK and one from each of the three corrections.
  EXPECT_EQ(view.messages.size(), 4u);
  EXPECT_EQ(view.closeCalls, 0);
  EXPECT_FALSE(form.OKflag);

  // Repairs the last fault. The message count stays at 4 and the dialog closes once, so the
  // earlier failures leave nothing behind that would block a later OK.
  Text(view, ControlId::Edit9, u"2");
  form.Button1Click();
  EXPECT_EQ(view.messages.size(), 4u);
  EXPECT_TRUE(form.OKflag);
  EXPECT_EQ(view.closeCalls, 1);
}

}  // namespace
