#include "app/win32/NativeControls.h"

#include <commctrl.h>
#include <imm.h>

#include <algorithm>
#include <cwchar>
#include <string>

#include "app/win32/WideText.h"
#include "dimension/RadioLayout.h"

namespace dialog = kesmo::dialog;
using dialog::ControlId;
using dialog::ControlKind;
using dialog::ControlSpec;

namespace {

// Drop-down lists show this many items when opened.
constexpr int kDropDownItems = 8;

COLORREF ToColorRef(const dialog::Rgb& c) {
  return RGB(static_cast<BYTE>(c.r), static_cast<BYTE>(c.g), static_cast<BYTE>(c.b));
}

HFONT MakeFont(const dialog::FontSpec& row) {
  LOGFONTW lf{};
  lf.lfHeight = -row.pixelHeight;  // character height in pixels
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = row.shiftJisCharset ? SHIFTJIS_CHARSET : DEFAULT_CHARSET;
  lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
  lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  lf.lfQuality = DEFAULT_QUALITY;
  lf.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
  const std::size_t n = std::min<std::size_t>(row.family.size(), LF_FACESIZE - 1);
  std::wmemcpy(lf.lfFaceName, Wide(row.family), n);
  lf.lfFaceName[n] = L'\0';
  return CreateFontIndirectW(&lf);
}

// Width of a text and height of a line in the given font.
SIZE TextExtent(HFONT font, const std::u16string& text) {
  SIZE size{0, 0};
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  if (!text.empty()) GetTextExtentPoint32W(dc, Wide(text), static_cast<int>(text.size()), &size);
  size.cy = tm.tmHeight;
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return size;
}

// Enter and Escape reach OK and Cancel through the dialog manager's IDOK and IDCANCEL.
int CommandIdOf(const ControlSpec& row) {
  if (row.isDefault) return IDOK;
  if (row.isCancel) return IDCANCEL;
  return 100 + static_cast<int>(row.id);
}

HWND CreateChild(HWND dialog, HINSTANCE instance, const wchar_t* cls, const std::u16string& text,
                 DWORD style, DWORD exStyle, const RECT& r, int commandId, HFONT font) {
  HWND hwnd =
      CreateWindowExW(exStyle, cls, Wide(text), WS_CHILD | WS_VISIBLE | style, r.left, r.top,
                      r.right - r.left, r.bottom - r.top, dialog,
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(commandId)), instance, nullptr);
  if (hwnd != nullptr) SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return hwnd;
}

std::u16string JoinLines(const std::vector<std::u16string>& lines) {
  std::u16string text;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    if (k > 0) text += u"\r\n";
    text += lines[k];
  }
  return text;
}

// Controls in the order of creation: the tab chain first, by tab order, then the rest.
std::vector<const ControlSpec*> CreationOrder() {
  std::vector<const ControlSpec*> order;
  for (const ControlSpec& row : dialog::Controls()) order.push_back(&row);
  std::stable_sort(order.begin(), order.end(), [](const ControlSpec* a, const ControlSpec* b) {
    const bool aTab = a->tabOrder > 0, bTab = b->tabOrder > 0;
    if (aTab != bTab) return aTab;
    return aTab && a->tabOrder < b->tabOrder;
  });
  return order;
}

}  // namespace

void NativeControls::Build(HWND dialog, HINSTANCE instance) {
  const dialog::WindowSpec& window = dialog::Window();
  windowFont_ = GdiHandle(MakeFont(window.font));
  windowColour_ = ToColorRef(window.background);
  windowBrush_ = GdiHandle(CreateSolidBrush(windowColour_));
  for (const ControlSpec* row : CreationOrder()) Create(*row, dialog, instance);
}

const NativeControl& NativeControls::Get(ControlId id) const {
  static const NativeControl none;
  const auto k = static_cast<std::size_t>(id);
  return k < controls_.size() ? controls_[k] : none;
}

HBRUSH NativeControls::PrepareStatic(HWND child, HDC dc) const {
  for (const Background& b : backgrounds_) {
    if (b.hwnd == child) {
      SetBkColor(dc, b.colour);
      return b.brush;
    }
  }
  SetBkColor(dc, windowColour_);
  return WindowBrush();
}

HFONT NativeControls::FontFor(const ControlSpec& row) {
  if (!row.hasFont) return static_cast<HFONT>(windowFont_.get());
  owned_.emplace_back(MakeFont(row.font));
  return static_cast<HFONT>(owned_.back().get());
}

HBRUSH NativeControls::BrushFor(COLORREF colour) {
  if (colour == windowColour_) return WindowBrush();
  for (const auto& [c, brush] : brushes_) {
    if (c == colour) return brush;
  }
  owned_.emplace_back(CreateSolidBrush(colour));
  brushes_.emplace_back(colour, static_cast<HBRUSH>(owned_.back().get()));
  return brushes_.back().second;
}

RECT NativeControls::PlaceOf(const ControlSpec& row, HFONT font) const {
  RECT parent{0, 0, dialog::Window().clientWidth, dialog::Window().clientHeight};
  if (row.parent != ControlId::None) {
    const dialog::Rect& p = dialog::Control(row.parent).place;
    parent = {p.left, p.top, p.left + p.width, p.top + p.height};
  }
  if (row.alignBottom) {
    // Full width along the bottom of the parent, inside its one-pixel bevel.
    const LONG h = TextExtent(font, u"Ag").cy;
    return {parent.left + 1, parent.bottom - 1 - h, parent.right - 1, parent.bottom - 1};
  }
  RECT r{parent.left + row.place.left, parent.top + row.place.top, 0, 0};
  LONG w = row.place.width, h = row.place.height;
  if (w == 0 || h == 0) {
    const SIZE natural = TextExtent(font, row.caption);
    if (w == 0) w = natural.cx;
    if (h == 0) h = natural.cy;
  }
  r.right = r.left + w;
  r.bottom = r.top + h;
  return r;
}

void NativeControls::Create(const ControlSpec& row, HWND dialog, HINSTANCE instance) {
  HFONT font = FontFor(row);
  const RECT r = PlaceOf(row, font);
  const ControlSpec& parent = dialog::Control(row.parent);
  const COLORREF parentColour =
      parent.hasBackground ? ToColorRef(parent.background) : windowColour_;
  const HBRUSH parentBrush = BrushFor(parentColour);
  const int id = CommandIdOf(row);
  const DWORD inTabChain = row.tabOrder > 0 ? WS_TABSTOP | WS_GROUP : 0;
  HWND hwnd = nullptr;

  switch (row.kind) {
    case ControlKind::Panel:
      panels_.push_back(
          {r, row.hasBackground ? BrushFor(ToColorRef(row.background)) : WindowBrush()});
      return;
    case ControlKind::StaticText:
      hwnd = CreateChild(dialog, instance, L"STATIC", row.caption, SS_LEFT | SS_NOPREFIX, 0, r, -1,
                         font);
      break;
    case ControlKind::StatusLabel:
      hwnd = CreateChild(dialog, instance, L"STATIC", u"",
                         (row.centred ? SS_CENTER : SS_LEFT) | SS_NOPREFIX, 0, r, id, font);
      break;
    case ControlKind::Memo: {
      const DWORD style = ES_MULTILINE | ES_AUTOVSCROLL | (row.readOnly ? ES_READONLY : 0) |
                          (row.wordWrap ? 0 : ES_AUTOHSCROLL) |
                          (row.verticalScroll ? WS_VSCROLL : 0) | inTabChain;
      hwnd = CreateChild(dialog, instance, L"EDIT", JoinLines(row.items), style, WS_EX_CLIENTEDGE,
                         r, id, font);
      if (hwnd != nullptr && row.hasBackground) {
        const COLORREF colour = ToColorRef(row.background);
        backgrounds_.push_back({hwnd, BrushFor(colour), colour});
      }
      break;
    }
    case ControlKind::Button:
      hwnd = CreateChild(dialog, instance, L"BUTTON", row.caption,
                         (row.isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | inTabChain, 0, r, id,
                         font);
      break;
    case ControlKind::List: {
      // The height given to a combo box includes its opened list; the closed box
      // is sized through the height of its selection field (the box adds 6 pixels).
      RECT dropped = r;
      dropped.bottom += kDropDownItems * (TextExtent(font, u"Ag").cy + 2) + 2;
      hwnd = CreateChild(dialog, instance, L"COMBOBOX", u"",
                         CBS_DROPDOWNLIST | WS_VSCROLL | inTabChain, 0, dropped, id, font);
      if (hwnd == nullptr) break;
      SendMessageW(hwnd, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1),
                   std::max<LONG>(r.bottom - r.top - 6, 1));
      for (const std::u16string& item : row.items) {
        SendMessageW(hwnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(item)));
      }
      SendMessageW(hwnd, CB_SETCURSEL, static_cast<WPARAM>(row.defaultIndex), 0);
      break;
    }
    case ControlKind::Edit:
      hwnd = CreateChild(dialog, instance, L"EDIT", row.defaultText, ES_AUTOHSCROLL | inTabChain,
                         WS_EX_CLIENTEDGE, r, id, font);
      if (hwnd != nullptr && row.maxLength > 0)
        SendMessageW(hwnd, EM_SETLIMITTEXT, row.maxLength, 0);
      break;
    case ControlKind::CheckBox:
      hwnd = CreateChild(dialog, instance, L"BUTTON", row.caption, BS_AUTOCHECKBOX | inTabChain, 0,
                         r, id, font);
      break;
    case ControlKind::RadioGroup: {
      const NativeControl& group = CreateRadioGroup(row, r, dialog, instance, font);
      for (HWND button : group.radioButtons)
        backgrounds_.push_back({button, parentBrush, parentColour});
      if (group.hwnd != nullptr) backgrounds_.push_back({group.hwnd, parentBrush, parentColour});
      if (row.tabOrder == 1 && !group.radioButtons.empty()) firstTab_ = group.radioButtons.front();
      return;
    }
  }
  if (hwnd == nullptr) return;
  if (row.imeOff) ImmAssociateContextEx(hwnd, nullptr, 0);  // no input method: half-width typing
  if (row.kind != ControlKind::Memo) backgrounds_.push_back({hwnd, parentBrush, parentColour});
  if (row.tabOrder == 1) firstTab_ = hwnd;
  if (row.id != ControlId::None) controls_[static_cast<std::size_t>(row.id)] = {row.kind, hwnd, {}};
}

// A group box with its buttons laid out in columns below the caption, the way
// the original toolkit arranges a radio group.
const NativeControl& NativeControls::CreateRadioGroup(const ControlSpec& row, const RECT& r,
                                                      HWND dialog, HINSTANCE instance, HFONT font) {
  NativeControl& entry = controls_[static_cast<std::size_t>(row.id)];
  entry.kind = row.kind;
  entry.hwnd =
      CreateChild(dialog, instance, L"BUTTON", row.caption, BS_GROUPBOX | WS_GROUP, 0, r, -1, font);
  const int count = static_cast<int>(row.items.size());
  const std::vector<dialog::Rect> places = dialog::RadioButtonPlaces(
      r.right - r.left, r.bottom - r.top, count, row.radioColumns, TextExtent(font, u"Ag").cy);
  for (int i = 0; i < count; ++i) {
    const dialog::Rect& p = places[static_cast<std::size_t>(i)];
    const RECT place{r.left + p.left, r.top + p.top, r.left + p.left + p.width,
                     r.top + p.top + p.height};
    const DWORD style = BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP | WS_TABSTOP : 0);
    HWND button = CreateChild(dialog, instance, L"BUTTON", row.items[static_cast<std::size_t>(i)],
                              style, 0, place, 1000 + 10 * static_cast<int>(row.id) + i, font);
    if (button == nullptr) continue;
    entry.radioButtons.push_back(button);
    if (row.imeOff) ImmAssociateContextEx(button, nullptr, 0);
    SendMessageW(button, BM_SETCHECK, i == row.defaultIndex ? BST_CHECKED : BST_UNCHECKED, 0);
  }
  return entry;
}
