// The Win32 dialog at the display scale of the process: the window's client
// area, every control's place and font scaled from the table, no text wider
// than its room, and a move to a monitor of another scale. The Windows stage
// runs this suite under Wine at 96, 120, 144 and 192 DPI (dpi-test.sh), with
// KESMO_EXPECT_DPI naming the DPI that the prefix was set to.
#include <windows.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <kesmo/dimension/DialogLayout.h>
#include <kesmo/dimension/DialogScale.h>
#include "app/win32/DialogWindow.h"
#include "app/win32/WideText.h"
#include "app/win32/WindowDpi.h"

using kesmo::win32::DialogWindow;
using kesmo::win32::kGetDpiScaledSizeMessage;
using kesmo::win32::NativeControl;
using kesmo::win32::Wide;
using kesmo::win32::WindowDpi;
using kesmo::win32::WindowText;

namespace fs = std::filesystem;
namespace dialog = kesmo::dialog;
using dialog::ControlId;
using dialog::ControlKind;
using dialog::ControlSpec;
using dialog::ScaleEdge;

namespace {

int32_t ExpectedDpi() {
  const char* text = std::getenv("KESMO_EXPECT_DPI");
  return text != nullptr ? std::atoi(text) : USER_DEFAULT_SCREEN_DPI;
}

// A window's rectangle in the dialog's client pixels.
RECT ClientRectOf(HWND dialog, HWND h) {
  RECT r{};
  GetWindowRect(h, &r);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// The table's place of a sized control at dpi, in client pixels.
RECT TablePlace(const ControlSpec& row, int32_t dpi) {
  dialog::Rect place = row.place;
  const dialog::Rect& parent = dialog::Control(row.parent).place;
  place.left += parent.left;
  place.top += parent.top;
  const dialog::Rect r = dialog::ScaleRect(place, dpi);
  return {r.left, r.top, r.left + r.width, r.top + r.height};
}

// The width of a text in the control's own font; a mnemonic's & takes no room.
LONG TextWidth(HWND control, std::u16string text) {
  if (const auto amp = text.find(u'&'); amp != std::u16string::npos) text.erase(amp, 1);
  HDC dc = GetDC(control);
  HGDIOBJ old =
      SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0)));
  SIZE size{0, 0};
  GetTextExtentPoint32W(dc, Wide(text), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  return size.cx;
}

LONG FontHeight(HWND control) {
  LOGFONTW lf{};
  GetObjectW(reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof lf, &lf);
  return lf.lfHeight;
}

std::string Name(const ControlSpec& row) {
  return "control " + std::to_string(static_cast<int>(row.id)) + " (" +
         std::to_string(row.place.left) + ", " + std::to_string(row.place.top) + ")";
}

class DialogDpi : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / u"kesmo-dpi-図面";
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    // The bundled drawing, so that the text-style list holds the host's text types.
    const char* source = std::getenv("KESMO_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    fs::copy_file(fs::path(source) / "samples" / "default.txt", folder_ / "JWC_TEMP.TXT");
    window_ = std::make_unique<DialogWindow>(GetModuleHandleW(nullptr),
                                             (folder_ / u"kesmo.exe").u16string());
    ASSERT_TRUE(window_->Open(SW_SHOWNOACTIVATE));
    dialog_ = window_->Hwnd();
  }
  void TearDown() override {
    window_.reset();
    // The closed window asked the message loop to end; this suite has none.
    MSG msg;
    while (PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    fs::remove_all(folder_);
  }

  const NativeControl& Get(ControlId id) const { return window_->Controls().Get(id); }

  // Every control sits at the table's place scaled to dpi, with fonts made for it.
  void ExpectLaidOutAt(int32_t dpi) const {
    const dialog::WindowSpec& table = dialog::Window();
    RECT client{};
    GetClientRect(dialog_, &client);
    EXPECT_EQ(client.right, ScaleEdge(table.clientWidth, dpi));
    EXPECT_EQ(client.bottom, ScaleEdge(table.clientHeight, dpi));
    int sized = 0;
    for (const ControlSpec& row : dialog::Controls()) {
      if (row.id == ControlId::None || row.kind == ControlKind::Panel) continue;
      const NativeControl& c = Get(row.id);
      ASSERT_NE(c.hwnd, nullptr) << Name(row);
      const int32_t pixels = row.hasFont ? row.font.pixelHeight : table.font.pixelHeight;
      EXPECT_EQ(FontHeight(c.hwnd), -ScaleEdge(pixels, dpi)) << Name(row);
      if (row.place.width == 0 || row.place.height == 0) continue;
      const RECT want = TablePlace(row, dpi), got = ClientRectOf(dialog_, c.hwnd);
      EXPECT_EQ(got.left, want.left) << Name(row);
      EXPECT_EQ(got.top, want.top) << Name(row);
      EXPECT_EQ(got.right, want.right) << Name(row);
      EXPECT_EQ(got.bottom, want.bottom) << Name(row);
      ++sized;
    }
    EXPECT_EQ(sized, 23);  // 20 inputs and buttons, 2 radio groups, the help text
  }

  fs::path folder_;
  std::unique_ptr<DialogWindow> window_;
  HWND dialog_ = nullptr;
};

TEST_F(DialogDpi, TheWindowAndItsControlsAreTheTableScaled) {
  const int32_t dpi = ExpectedDpi();
  // The prefix's DPI reached the window: otherwise every scale would test 96.
  ASSERT_EQ(WindowDpi(dialog_), dpi);
  ExpectLaidOutAt(dpi);
  // The client area is the table's size times the scale, within half a pixel.
  RECT client{};
  GetClientRect(dialog_, &client);
  EXPECT_LE(std::abs(client.right * 96 - dialog::Window().clientWidth * dpi), 48);
  EXPECT_LE(std::abs(client.bottom * 96 - dialog::Window().clientHeight * dpi), 48);
}

// Room for the text: the control's width less what the control draws beside
// it (a check mark, a drop-down button, a frame), each at the window's DPI.
TEST_F(DialogDpi, NoTextIsWiderThanItsRoom) {
  const int32_t dpi = ExpectedDpi();
  const LONG check = ScaleEdge(13 + 4, dpi);  // the box and the gap after it
  const LONG frame = ScaleEdge(3, dpi);       // a button's or a list's edge, each side
  const LONG dropButton = GetSystemMetrics(SM_CXVSCROLL);
  const LONG caption = ScaleEdge(8 + 2 + 2, dpi);  // a group's caption: indent and margins
  int measured = 0, labels = 0;
  const auto fits = [&](const std::string& what, HWND h, const std::u16string& text, LONG room) {
    EXPECT_LE(TextWidth(h, text), room) << what << ": " << TextWidth(h, text) << " > " << room;
    ++measured;
  };
  for (const ControlSpec& row : dialog::Controls()) {
    const NativeControl& c = Get(row.id);
    const LONG width =
        c.hwnd != nullptr ? ClientRectOf(dialog_, c.hwnd).right - ClientRectOf(dialog_, c.hwnd).left
                          : 0;
    switch (row.kind) {
      case ControlKind::CheckBox:
        fits(Name(row), c.hwnd, row.caption, width - check);
        break;
      case ControlKind::Button:
        fits(Name(row), c.hwnd, row.caption, width - 2 * frame);
        break;
      case ControlKind::List: {
        const int count = static_cast<int>(SendMessageW(c.hwnd, CB_GETCOUNT, 0, 0));
        for (int k = 0; k < count; ++k) {
          std::u16string item(static_cast<std::size_t>(SendMessageW(c.hwnd, CB_GETLBTEXTLEN, k, 0)),
                              u'\0');
          SendMessageW(c.hwnd, CB_GETLBTEXT, k, reinterpret_cast<LPARAM>(item.data()));
          fits(Name(row) + " item " + std::to_string(k), c.hwnd, item,
               width - dropButton - 2 * frame);
        }
        break;
      }
      case ControlKind::RadioGroup:
        fits(Name(row) + " caption", c.hwnd, row.caption, width - caption);
        for (std::size_t k = 0; k < c.radioButtons.size(); ++k) {
          const RECT r = ClientRectOf(dialog_, c.radioButtons[k]);
          fits(Name(row) + " item " + std::to_string(k), c.radioButtons[k], row.items[k],
               r.right - r.left - check);
        }
        break;
      default:
        break;
    }
  }
  // A static text takes its text's width. Its room along its row of text
  // (the font's character height, without the leading below) ends at the
  // first control to its right on that row, or at its panel's edge.
  RECT client{};
  GetClientRect(dialog_, &client);
  for (HWND h = GetWindow(dialog_, GW_CHILD); h != nullptr; h = GetWindow(h, GW_HWNDNEXT)) {
    wchar_t cls[16] = {};
    GetClassNameW(h, cls, 16);
    if (lstrcmpiW(cls, L"Static") != 0) continue;
    const std::u16string text = WindowText(h);
    if (text.empty()) continue;  // the status line, empty until a run
    ++labels;
    const RECT r = ClientRectOf(dialog_, h);
    const LONG rowBottom = r.top - FontHeight(h);
    LONG roomEnd = client.right - ScaleEdge(1, dpi);  // inside the panel's bevel
    for (const ControlSpec& row : dialog::Controls()) {
      if (row.id == ControlId::None || row.kind == ControlKind::Panel) continue;
      const RECT other = ClientRectOf(dialog_, Get(row.id).hwnd);
      if (other.left > r.left && other.top < rowBottom && r.top < other.bottom)
        roomEnd = std::min(roomEnd, other.left);
    }
    fits("label at " + std::to_string(r.left) + "," + std::to_string(r.top), h, text,
         roomEnd - r.left);
  }
  // Every static text of the table was measured, and the text-style list has the host's types.
  int staticTexts = 0;
  for (const ControlSpec& row : dialog::Controls())
    staticTexts += row.kind == ControlKind::StaticText;
  EXPECT_EQ(labels, staticTexts);
  EXPECT_GT(SendMessageW(Get(ControlId::ComboBox3).hwnd, CB_GETCOUNT, 0, 0), 0);
  EXPECT_GT(measured, staticTexts + 40);
}

// WM_DPICHANGED as Windows sends it when the window moves to a monitor of
// another scale: the size comes from WM_GETDPISCALEDSIZE, the window takes the
// suggested rectangle and lays its controls out at the new DPI; back on the
// first monitor it is as it was.
TEST_F(DialogDpi, AnotherMonitorsScaleLaysTheDialogOutAgain) {
  const int32_t dpi = WindowDpi(dialog_);
  // 125 % (150 % from there): a size that every test screen holds whole.
  const int32_t other = dpi == 120 ? 144 : 120;
  RECT before{};
  GetWindowRect(dialog_, &before);
  const auto move = [&](int32_t to, LONG left, LONG top) {
    SIZE size{};
    ASSERT_TRUE(
        SendMessageW(dialog_, kGetDpiScaledSizeMessage, to, reinterpret_cast<LPARAM>(&size)));
    RECT suggested{left, top, left + size.cx, top + size.cy};
    SendMessageW(dialog_, WM_DPICHANGED, MAKEWPARAM(to, to), reinterpret_cast<LPARAM>(&suggested));
    RECT now{};
    GetWindowRect(dialog_, &now);
    EXPECT_EQ(now.left, suggested.left);
    EXPECT_EQ(now.top, suggested.top);
    EXPECT_EQ(now.right, suggested.right);
    EXPECT_EQ(now.bottom, suggested.bottom);
  };
  move(other, before.left + 30, before.top + 20);
  EXPECT_EQ(window_->Controls().Dpi(), other);
  // Under Wine the window's DPI stays the prefix's, and so does its frame:
  // the client area is checked where the frame scales with the DPI.
  if (WindowDpi(dialog_) == other) ExpectLaidOutAt(other);
  for (const ControlSpec& row : dialog::Controls()) {
    if (row.place.width == 0 || row.place.height == 0 || row.id == ControlId::None ||
        row.kind == ControlKind::Panel)
      continue;
    const RECT want = TablePlace(row, other), got = ClientRectOf(dialog_, Get(row.id).hwnd);
    EXPECT_EQ(got.left, want.left) << Name(row);
    EXPECT_EQ(got.bottom, want.bottom) << Name(row);
    EXPECT_EQ(FontHeight(Get(row.id).hwnd), -ScaleEdge(dialog::Window().font.pixelHeight, other))
        << Name(row);
  }
  move(dpi, before.left, before.top);
  EXPECT_EQ(window_->Controls().Dpi(), dpi);
  ExpectLaidOutAt(dpi);
}

}  // namespace
