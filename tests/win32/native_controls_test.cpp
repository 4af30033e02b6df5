// The Win32 dialog's controls against the controls table: places, fonts, length
// limits, input method, tab order and the OK and Cancel buttons.
#include <windows.h>
#include <gtest/gtest.h>
#include <imm.h>

#include <string>
#include <vector>

#include <kesmo/dimension/DialogLayout.h>
#include "app/win32/NativeControls.h"
#include "app/win32/WideText.h"
#include "tests/common/U16.h"

using kesmo::win32::NativeControl;
using kesmo::win32::NativeControls;
using kesmo::win32::WindowText;

namespace dialog = kesmo::dialog;
using dialog::ControlId;
using dialog::ControlKind;
using dialog::ControlSpec;

namespace {

// Returning FALSE leaves each message to the dialog manager's default handling, so what the tests
// see comes from the controls themselves and from NativeControls::Build, not from a procedure
// here.
INT_PTR CALLBACK PassiveProcedure(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// Gives each test a new dialog with its controls built, so text typed or changed in one test can't
// reach the next.
class NativeControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A dialog template in memory is the DLGTEMPLATE followed directly by its menu, class and
    // title. A zero WORD for each means no menu, the standard dialog class and an empty title. The
    // item count is zero too, so the dialog starts empty, and without WS_VISIBLE it stays hidden.
    struct {
      DLGTEMPLATE head;
      WORD menu, windowClass, title;
    } tmpl{};
    tmpl.head.style = WS_POPUP | WS_CAPTION;
    dialog_ = CreateDialogIndirectParamW(GetModuleHandleW(nullptr), &tmpl.head, nullptr,
                                         PassiveProcedure, 0);
    // A failure here ends SetUp before Build gets a null parent. The test body is then skipped but
    // TearDown still runs, hence its own null check.
    ASSERT_NE(dialog_, nullptr);
    controls_.Build(dialog_, GetModuleHandleW(nullptr));
  }
  void TearDown() override {
    // Destroying the dialog destroys its child windows with it.
    if (dialog_ != nullptr) DestroyWindow(dialog_);
  }

  // A control's rectangle in the dialog's client pixels.
  RECT ClientRect(HWND h) const {
    RECT r{};
    GetWindowRect(h, &r);
    // The RECT is passed as two POINTs, its corners, and nullptr stands for the screen. With the
    // client area's origin at screen (200, 150), a left edge at 210 becomes 10.
    MapWindowPoints(nullptr, dialog_, reinterpret_cast<POINT*>(&r), 2);
    return r;
  }
  // Where the table puts a control, in the dialog's client pixels.
  static RECT TablePlace(const ControlSpec& row) {
    // A row's place is relative to its parent, whose own place is added once. With a panel at left
    // 10, a row at left 5 and width 40 gives left 15 and right 55.
    const dialog::Rect& panel = dialog::Control(row.parent).place;
    const int left = panel.left + row.place.left, top = panel.top + row.place.top;
    return {left, top, left + row.place.width, top + row.place.height};
  }
  static LOGFONTW FontOf(HWND h) {
    LOGFONTW lf{};
    // A control that was never given a font answers WM_GETFONT with 0. GetObjectW then fills in
    // nothing, and the zeroed LOGFONTW fails the font comparisons.
    GetObjectW(reinterpret_cast<HGDIOBJ>(SendMessageW(h, WM_GETFONT, 0, 0)), sizeof(lf), &lf);
    return lf;
  }

  HWND dialog_ = nullptr;
  NativeControls controls_;
};

TEST_F(NativeControlsTest, InputsAndButtonsSitAtTheirTablePlaces) {
  // Counted so that the test can't pass by skipping rows.
  int checked = 0;
  for (const ControlSpec& row : dialog::Controls()) {
    if (row.tabOrder == 0 || row.kind == ControlKind::RadioGroup) continue;
    const RECT want = TablePlace(row);
    const RECT got = ClientRect(controls_.Get(row.id).hwnd);
    EXPECT_EQ(got.left, want.left) << static_cast<int>(row.id);
    EXPECT_EQ(got.top, want.top) << static_cast<int>(row.id);
    EXPECT_EQ(got.right, want.right) << static_cast<int>(row.id);
    EXPECT_EQ(got.bottom, want.bottom) << static_cast<int>(row.id);
    ++checked;
  }
  EXPECT_EQ(checked, 20);  // 18 inputs besides the radio groups, 2 buttons
  // A radio group is its group box at the table's place.
  const RECT group = ClientRect(controls_.Get(ControlId::RadioGroup2).hwnd);
  const RECT want = TablePlace(dialog::Control(ControlId::RadioGroup2));
  EXPECT_EQ(group.left, want.left);
  EXPECT_EQ(group.bottom, want.bottom);
}

TEST_F(NativeControlsTest, TabGoesThroughTheInputsInTableOrderThenTheButtons) {
  // Tab order 0 means no tab stop, so slot 0 stays unused and 22 stops need 23 slots. A number
  // missing from the table leaves a null slot, which matches no window below.
  std::vector<HWND> expected(23, nullptr);
  for (const ControlSpec& row : dialog::Controls()) {
    if (row.tabOrder == 0) continue;
    const NativeControl& c = controls_.Get(row.id);
    // A radio group counts as one stop, reached at its first button, because the group box takes
    // no focus.
    expected[static_cast<std::size_t>(row.tabOrder)] =
        c.radioButtons.empty() ? c.hwnd : c.radioButtons.front();
  }
  HWND h = controls_.FirstInTabOrder();
  EXPECT_EQ(h, controls_.Get(ControlId::ComboBox1).hwnd);
  for (int k = 1; k <= 22; ++k) {
    EXPECT_EQ(h, expected[static_cast<std::size_t>(k)]) << "tab stop " << k;
    // The step comes after the comparison, so the 22nd step leads from the last stop back to the
    // first.
    h = GetNextDlgTabItem(dialog_, h, FALSE);
  }
  EXPECT_EQ(h, controls_.FirstInTabOrder());  // round again
  // The help text is not a tab stop.
  EXPECT_EQ(GetWindowLongW(controls_.Get(ControlId::Memo1).hwnd, GWL_STYLE) & WS_TABSTOP, 0);
}

TEST_F(NativeControlsTest, InputMethodIsOffExceptInPrefixAndSuffix) {
  for (const ControlSpec& row : dialog::Controls()) {
    if (row.kind != ControlKind::Edit && row.kind != ControlKind::List) continue;
    HWND h = controls_.Get(row.id).hwnd;
    HIMC context = ImmGetContext(h);
    // A window whose input method is switched off has no context. Comparing the two booleans
    // catches both a context that should be absent and one that is missing.
    EXPECT_EQ(context == nullptr, row.imeOff) << static_cast<int>(row.id);
    if (context != nullptr) ImmReleaseContext(h, context);
  }
  // The loop takes the table as its reference, so these two lines check the table itself.
  EXPECT_FALSE(dialog::Control(ControlId::Edit2).imeOff);
  EXPECT_TRUE(dialog::Control(ControlId::Edit1).imeOff);
}

TEST_F(NativeControlsTest, EditsKeepTheirLengthLimitsAndDefaults) {
  for (const ControlSpec& row : dialog::Controls()) {
    if (row.kind != ControlKind::Edit) continue;
    HWND h = controls_.Get(row.id).hwnd;
    EXPECT_EQ(SendMessageW(h, EM_GETLIMITTEXT, 0, 0), row.maxLength) << static_cast<int>(row.id);
    EXPECT_EQ(WindowText(h), row.defaultText) << static_cast<int>(row.id);
  }
  // Typing beyond the limit is refused: the box keeps 8 characters.
  HWND arrowLength = controls_.Get(ControlId::Edit7).hwnd;
  // Emptied first, so that a default text doesn't use up part of the limit. Of the 12 characters
  // sent, 8 are kept. They go as WM_CHAR because an edit control applies its limit to typing, not
  // to SetWindowTextW.
  SetWindowTextW(arrowLength, L"");
  for (int k = 0; k < 12; ++k) SendMessageW(arrowLength, WM_CHAR, L'7', 0);
  EXPECT_EQ(WindowText(arrowLength), u"77777777");
}

TEST_F(NativeControlsTest, FontsAndButtons) {
  const LOGFONTW windowFont = FontOf(controls_.Get(ControlId::Edit1).hwnd);
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(windowFont.lfFaceName)), u"Tahoma");
  // A negative height is the character height without internal leading, here 13 pixels.
  EXPECT_EQ(windowFont.lfHeight, -13);

  // The only text with a font of its own: "（線矢印）" in the Japanese Gothic.
  HWND label = FindWindowExW(dialog_, nullptr, L"STATIC", L"（線矢印）");
  // FindWindowExW searches direct children only, so the label must belong to the dialog itself.
  ASSERT_NE(label, nullptr);
  const LOGFONTW gothic = FontOf(label);
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(gothic.lfFaceName)), u"ＭＳ ゴシック");
  EXPECT_EQ(gothic.lfHeight, -11);
  EXPECT_EQ(gothic.lfCharSet, SHIFTJIS_CHARSET);

  HWND ok = controls_.Get(ControlId::Button1).hwnd;
  HWND cancel = controls_.Get(ControlId::Button2).hwnd;
  EXPECT_EQ(GetDlgCtrlID(ok), IDOK);          // Enter
  EXPECT_EQ(GetDlgCtrlID(cancel), IDCANCEL);  // Escape
  // Button types are numbers in the low bits, not separate flags, so the whole type is masked out
  // and compared. BS_GROUPBOX (7), for one, also contains the bit of BS_DEFPUSHBUTTON (1).
  EXPECT_EQ(GetWindowLongW(ok, GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
  EXPECT_EQ(WindowText(ok), u"ＯＫ (&Y)");            // Alt+Y
  EXPECT_EQ(WindowText(cancel), u"キャンセル (&N)");  // Alt+N
}

TEST_F(NativeControlsTest, ListsAndRadioGroupsStartAtTheirDefaults) {
  // Indexes start at 0, so 3 is the fourth entry. CB_ERR below means that nothing is selected.
  EXPECT_EQ(SendMessageW(controls_.Get(ControlId::ComboBox4).hwnd, CB_GETCURSEL, 0, 0), 3);
  EXPECT_EQ(SendMessageW(controls_.Get(ControlId::ComboBox1).hwnd, CB_GETCOUNT, 0, 0), 12);
  EXPECT_EQ(SendMessageW(controls_.Get(ControlId::ComboBox3).hwnd, CB_GETCURSEL, 0, 0), CB_ERR);
  const NativeControl& units = controls_.Get(ControlId::RadioGroup2);
  // Stops the test before the indexing below if a button is missing.
  ASSERT_EQ(units.radioButtons.size(), 2u);
  EXPECT_EQ(SendMessageW(units.radioButtons[0], BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(WindowText(units.radioButtons[1]), u"ｍ");
}

}  // namespace
