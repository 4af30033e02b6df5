/*
 * Walks a fixed table in which each row ties a control to a rule and to the message shown when the
 * rule fails. The walk stops at the first failing row and returns its message and control, so that
 * the OK handler can warn and put the focus there. Numbers come from the same reader that the run
 * uses to gather its options, so the value that passed here is the value drawn.
 */
#include "dimension/FormChecks.h"

#include <cstdint>

#include <kesmo/util/MyFunc.h>

namespace kesmo {

namespace {

using dialog::ControlId;

enum class Rule {
  Selected,     // a list or radio item is chosen
  Positive,     // > 0
  UpTo1000,     // > 0 and <= 1000
  // Both ends are excluded: 179.9 passes, 0 and 180 fail.
  Below180,     // > 0 and < 180
  NotNegative,  // >= 0
};

struct Check {
  ControlId control;
  Rule rule;
  // Points at a string literal, which lets the table be constexpr; FailedCheck takes its own copy
  // of the text.
  const char16_t* message;
};

// Checked in this order; the first failure is reported alone.
constexpr Check kChecks[] = {
    {ControlId::ComboBox1, Rule::Selected, u"始点側の端点・矢印を指定して下さい"},
    {ControlId::ComboBox2, Rule::Selected, u"終点側の端点・矢印を指定して下さい"},
    {ControlId::Edit1, Rule::Positive, u"端点（点マーカ）の倍率を指定して下さい"},
    {ControlId::Edit7, Rule::UpTo1000, u"矢印の長さを入力して下さい"},
    {ControlId::Edit8, Rule::Below180, u"矢印の角度を入力して下さい"},
    {ControlId::ComboBox3, Rule::Selected, u"寸法値の文字種類を指定して下さい"},
    {ControlId::ComboBox4, Rule::Selected, u"寸法値の精度を指定して下さい"},
    {ControlId::ComboBox5, Rule::Selected, u"寸法値の丸め方法を指定して下さい"},
    {ControlId::RadioGroup1, Rule::Selected,
     u"寸法値の小数点以下０表示を無しか有りか指定して下さい"},
    {ControlId::RadioGroup2, Rule::Selected, u"寸法値の単位をmmかｍか指定して下さい"},
    {ControlId::Edit5, Rule::NotNegative, u"計測点と寸法補助線の距離\u3000を入力して下さい"},
    {ControlId::Edit6, Rule::NotNegative, u"寸法補助線のはみ出し距離\u3000を入力して下さい"},
    {ControlId::Edit9, Rule::NotNegative, u"逆矢印の寸法はみだし距離\u3000を入力して下さい"},
};

// Each rule states what holds, so a value that compares false with everything fails.
bool Passes(const DialogView& view, const Check& check) {
  switch (check.rule) {
    case Rule::Selected:
      return view.ItemIndex(check.control) >= 0;
    case Rule::Positive:
      return NumberIn(view, check.control) > 0;
    case Rule::UpTo1000: {
      const double v = NumberIn(view, check.control);
      return v > 0 && v <= 1000;
    }
    case Rule::Below180: {
      const double v = NumberIn(view, check.control);
      return v > 0 && v < 180;
    }
    case Rule::NotNegative:
      // Zero passes here, so an empty box, which reads as 0, is accepted, while the rules that ask
      // for more than 0 reject it.
      return NumberIn(view, check.control) >= 0;
  }
  // Reached only by a value outside the enumerators, which then counts as a failure.
  return false;
}

}  // namespace

std::optional<FailedCheck> FirstFailedCheck(const DialogView& view) {
  for (const Check& check : kChecks) {
    if (!Passes(view, check)) return FailedCheck{check.message, check.control};
  }
  return std::nullopt;
}

double NumberIn(const DialogView& view, ControlId id) { return StrToFloatSafe(view.Text(id)); }

}  // namespace kesmo
