/*
 * Turns the rows of the controls table into child windows of one dialog, in two passes. Build
 * makes the fonts and brushes, creates the controls in tab order and records them in placed_;
 * Arrange then goes through that list, working out a rectangle and handing over a font for each
 * entry. Rescale repeats just the second pass with new fonts, so the window handles survive a DPI
 * change. Panels get no window: they are kept as coloured areas in panels_, and PrepareStatic
 * gives the controls lying on them a matching background. Build has to run first, since Rescale
 * only revisits what it recorded.
 */
#include "app/win32/NativeControls.h"

#include <commctrl.h>
#include <imm.h>

#include <algorithm>
#include <cwchar>
#include <string>
#include <utility>

#include <kesmo/dimension/RadioLayout.h>
#include "app/win32/WideText.h"

namespace kesmo::win32 {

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

// The table's font at dpi: its pixel height scaled like the places.
HFONT MakeFont(const dialog::FontSpec& row, int32_t dpi) {
  LOGFONTW lf{};
  // A negative height asks for the height of the characters themselves; a positive one would count
  // the internal leading too and give smaller letters.
  lf.lfHeight = -dialog::ScaleEdge(row.pixelHeight, dpi);  // character height in pixels
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = row.shiftJisCharset ? SHIFTJIS_CHARSET : DEFAULT_CHARSET;
  lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
  lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  lf.lfQuality = DEFAULT_QUALITY;
  lf.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
  // Cut to 31 characters, which leaves the last of the 32 places for the terminator.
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
  // The height comes from the font's metrics, not from the letters measured, so an empty text
  // still yields a full line height, with width 0.
  size.cy = tm.tmHeight;
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return size;
}

// Enter and Escape reach OK and Cancel through the dialog manager's IDOK and IDCANCEL.
int CommandIdOf(const ControlSpec& row) {
  // The default role wins if a row has both. Other rows get 100 plus their id, so id 5 becomes
  // 105, clear of the small values of IDOK and IDCANCEL.
  if (row.isDefault) return IDOK;
  if (row.isCancel) return IDCANCEL;
  return 100 + static_cast<int>(row.id);
}

// A child window without a place or font yet: Arrange gives it both.
HWND CreateChild(HWND dialog, HINSTANCE instance, const wchar_t* cls, const std::u16string& text,
                 DWORD style, DWORD exStyle, int commandId) {
  return CreateWindowExW(exStyle, cls, Wide(text), WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0,
                         dialog, reinterpret_cast<HMENU>(static_cast<INT_PTR>(commandId)), instance,
                         nullptr);
}

// The font goes in before the size because a combo box derives the height of its field from its
// font; FitListHeight therefore has to run after this call.
void MoveChild(HWND hwnd, const RECT& r, HFONT font) {
  SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

// A closed drop-down list exactly height pixels high. Its height is that of
// its selection field plus a frame (6 pixels at 96 DPI); the frame is
// measured, since not every Windows version scales it.
void FitListHeight(HWND list, LONG height, int32_t dpi) {
  // For a height of 21 at 96 DPI the first try is a field of 15. If the box then measures 23,
  // missing is -2 and the field is set again to 13.
  const LONG field = std::max<LONG>(height - dialog::ScaleEdge(6, dpi), 1);
  SendMessageW(list, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), field);
  RECT closed{};
  GetWindowRect(list, &closed);
  const LONG missing = height - (closed.bottom - closed.top);
  if (missing != 0) {
    SendMessageW(list, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1),
                 std::max<LONG>(field + missing, 1));
  }
}

// A multiline edit control breaks lines at CR LF. The break goes between lines only: two lines "a"
// and "b" give one break, and an empty list gives an empty text.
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
  // Rows with tab orders 0, 2, 0, 1 come out as the fourth, second, first and third. The stable
  // sort keeps rows outside the tab chain in table order.
  std::stable_sort(order.begin(), order.end(), [](const ControlSpec* a, const ControlSpec* b) {
    const bool aTab = a->tabOrder > 0, bTab = b->tabOrder > 0;
    if (aTab != bTab) return aTab;
    return aTab && a->tabOrder < b->tabOrder;
  });
  return order;
}

}  // namespace

// Each own font is keyed by the address of its table row, so the table must hand out the same row
// objects on every call for FontFor to find it.
NativeControls::Fonts NativeControls::MakeFonts(int32_t dpi) {
  Fonts fonts;
  fonts.window = GdiHandle(MakeFont(dialog::Window().font, dpi));
  for (const ControlSpec& row : dialog::Controls()) {
    if (row.hasFont) fonts.own.emplace_back(&row, GdiHandle(MakeFont(row.font, dpi)));
  }
  return fonts;
}

// Runs once per object, as the lists are appended to and not cleared. The window colour and brush
// must be set before Create, because BrushFor compares against that colour and returns that brush.
void NativeControls::Build(HWND dialog, HINSTANCE instance, int32_t dpi) {
  const dialog::WindowSpec& window = dialog::Window();
  dpi_ = dpi;
  fonts_ = MakeFonts(dpi);
  windowColour_ = ToColorRef(window.background);
  windowBrush_ = GdiHandle(CreateSolidBrush(windowColour_));
  for (const ControlSpec* row : CreationOrder()) Create(*row, dialog, instance);
  std::size_t panelIndex = 0;
  for (const Placed& placed : placed_) Arrange(placed, panelIndex);
}

void NativeControls::Rescale(int32_t dpi) {
  // The controls take the new fonts before the old ones are deleted.
  Fonts old = std::exchange(fonts_, MakeFonts(dpi));
  // PlaceOf and Arrange read dpi_, so it has to change before the loop. Brushes do not depend on
  // the DPI and stay as they are.
  dpi_ = dpi;
  std::size_t panelIndex = 0;
  for (const Placed& placed : placed_) Arrange(placed, panelIndex);
}

// An id beyond the array gets a shared empty entry with a null hwnd, so the returned reference is
// valid for every id.
const NativeControl& NativeControls::Get(ControlId id) const {
  static const NativeControl none;
  const auto k = static_cast<std::size_t>(id);
  return k < controls_.size() ? controls_[k] : none;
}

// The text background set here must equal the brush colour, or the text would stand in a box of
// another shade. The brush still belongs to this object; the caller must not delete it.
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

HFONT NativeControls::FontFor(const ControlSpec& row) const {
  for (const auto& [owner, font] : fonts_.own) {
    if (owner == &row) return static_cast<HFONT>(font.get());
  }
  return static_cast<HFONT>(fonts_.window.get());
}

// Controls of one colour share a brush. The raw handles in brushes_ stay valid when owned_ grows,
// since moving a GdiHandle passes the handle on without deleting it.
HBRUSH NativeControls::BrushFor(COLORREF colour) {
  if (colour == windowColour_) return WindowBrush();
  for (const auto& [c, brush] : brushes_) {
    if (c == colour) return brush;
  }
  owned_.emplace_back(CreateSolidBrush(colour));
  brushes_.emplace_back(colour, static_cast<HBRUSH>(owned_.back().get()));
  return brushes_.back().second;
}

// The control's rectangle in client pixels at the current DPI: the table's
// place taken into client coordinates and scaled by its edges, so that
// neighbours in different panels keep their distance too.
RECT NativeControls::PlaceOf(const ControlSpec& row, HFONT font) const {
  dialog::Rect parent{0, 0, dialog::Window().clientWidth, dialog::Window().clientHeight};
  if (row.parent != ControlId::None) parent = dialog::Control(row.parent).place;
  if (row.alignBottom) {
    // Full width along the bottom of the parent, inside its one-pixel bevel.
    const dialog::Rect p = dialog::ScaleRect(parent, dpi_);
    // With a parent of 200 by 100 at the origin, 96 DPI and a line height of 13, the result runs
    // from (1, 86) to (199, 99).
    const LONG h = TextExtent(font, u"Ag").cy;
    const LONG bottom = p.top + p.height - 1;
    return {p.left + 1, bottom - h, p.left + p.width - 1, bottom};
  }
  dialog::Rect place = row.place;
  place.left += parent.left;
  place.top += parent.top;
  // A width or height of 0 in the table means natural size, and each is decided separately below.
  // With both given, the text is not measured at all.
  if (place.width > 0 && place.height > 0) {
    const dialog::Rect r = dialog::ScaleRect(place, dpi_);
    return {r.left, r.top, r.left + r.width, r.top + r.height};
  }
  // Natural size: the text's extent in the font made for this DPI.
  const SIZE natural = TextExtent(font, row.caption);
  const LONG left = dialog::ScaleEdge(place.left, dpi_), top = dialog::ScaleEdge(place.top, dpi_);
  const LONG w =
      place.width > 0 ? dialog::ScaleEdge(place.left + place.width, dpi_) - left : natural.cx;
  const LONG h =
      place.height > 0 ? dialog::ScaleEdge(place.top + place.height, dpi_) - top : natural.cy;
  return {left, top, left + w, top + h};
}

void NativeControls::Create(const ControlSpec& row, HWND dialog, HINSTANCE instance) {
  // Every control is a child of the dialog, even one lying on a panel, so the background it needs
  // is looked up through the parent row and not through a parent window.
  const ControlSpec& parent = dialog::Control(row.parent);
  const COLORREF parentColour =
      parent.hasBackground ? ToColorRef(parent.background) : windowColour_;
  const HBRUSH parentBrush = BrushFor(parentColour);
  const int id = CommandIdOf(row);
  // WS_GROUP on each tab stop ends the group before it, so arrow keys in a radio group do not run
  // on into the next control of the tab chain.
  const DWORD inTabChain = row.tabOrder > 0 ? WS_TABSTOP | WS_GROUP : 0;
  HWND hwnd = nullptr;

  switch (row.kind) {
    case ControlKind::Panel:
      // Both lists are extended together, so the n-th panel met in placed_ is the n-th entry of
      // panels_; Arrange relies on this.
      panels_.push_back(
          {RECT{}, row.hasBackground ? BrushFor(ToColorRef(row.background)) : WindowBrush()});
      placed_.push_back({&row, nullptr});
      return;
    case ControlKind::StaticText:
      hwnd = CreateChild(dialog, instance, L"STATIC", row.caption, SS_LEFT | SS_NOPREFIX, 0, -1);
      break;
    case ControlKind::StatusLabel:
      hwnd = CreateChild(dialog, instance, L"STATIC", u"",
                         (row.centred ? SS_CENTER : SS_LEFT) | SS_NOPREFIX, 0, id);
      break;
    case ControlKind::Memo: {
      // Without ES_AUTOHSCROLL a multiline edit control wraps its lines at the right edge, so that
      // style is added only when wrapping is off.
      const DWORD style = ES_MULTILINE | ES_AUTOVSCROLL | (row.readOnly ? ES_READONLY : 0) |
                          (row.wordWrap ? 0 : ES_AUTOHSCROLL) |
                          (row.verticalScroll ? WS_VSCROLL : 0) | inTabChain;
      hwnd =
          CreateChild(dialog, instance, L"EDIT", JoinLines(row.items), style, WS_EX_CLIENTEDGE, id);
      if (hwnd != nullptr && row.hasBackground) {
        const COLORREF colour = ToColorRef(row.background);
        backgrounds_.push_back({hwnd, BrushFor(colour), colour});
      }
      break;
    }
    case ControlKind::Button:
      hwnd = CreateChild(dialog, instance, L"BUTTON", row.caption,
                         (row.isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | inTabChain, 0, id);
      break;
    case ControlKind::List: {
      hwnd = CreateChild(dialog, instance, L"COMBOBOX", u"",
                         CBS_DROPDOWNLIST | WS_VSCROLL | inTabChain, 0, id);
      if (hwnd == nullptr) break;
      // The list has no sorting style, so items keep the table's order and an index means the same
      // in both. The selection has to follow the filling, as an index without an item selects
      // nothing.
      for (const std::u16string& item : row.items) {
        SendMessageW(hwnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(item)));
      }
      SendMessageW(hwnd, CB_SETCURSEL, static_cast<WPARAM>(row.defaultIndex), 0);
      break;
    }
    case ControlKind::Edit:
      hwnd = CreateChild(dialog, instance, L"EDIT", row.defaultText, ES_AUTOHSCROLL | inTabChain,
                         WS_EX_CLIENTEDGE, id);
      // A limit of 0 would not mean "no characters" to the edit control but its own maximum, so
      // such a row sends nothing.
      if (hwnd != nullptr && row.maxLength > 0)
        SendMessageW(hwnd, EM_SETLIMITTEXT, row.maxLength, 0);
      break;
    case ControlKind::CheckBox:
      hwnd = CreateChild(dialog, instance, L"BUTTON", row.caption, BS_AUTOCHECKBOX | inTabChain, 0,
                         id);
      break;
    case ControlKind::RadioGroup: {
      // This case returns early because the group's entry is already filled; the common end of the
      // function would replace it with one that has no buttons. The row needs a real id, since it
      // indexes controls_ directly.
      CreateRadioGroup(row, dialog, instance);
      const NativeControl& group = controls_[static_cast<std::size_t>(row.id)];
      for (HWND button : group.radioButtons)
        backgrounds_.push_back({button, parentBrush, parentColour});
      if (group.hwnd != nullptr) backgrounds_.push_back({group.hwnd, parentBrush, parentColour});
      if (row.tabOrder == 1 && !group.radioButtons.empty()) firstTab_ = group.radioButtons.front();
      placed_.push_back({&row, group.hwnd});
      return;
    }
  }
  // A control that could not be created is left out of every list, so Arrange does not meet it and
  // Get returns its empty entry.
  if (hwnd == nullptr) return;
  if (row.imeOff) ImmAssociateContextEx(hwnd, nullptr, 0);  // no input method: half-width typing
  // A memo with its own colour was registered above; the parent's colour is not meant for it.
  if (row.kind != ControlKind::Memo) backgrounds_.push_back({hwnd, parentBrush, parentColour});
  if (row.tabOrder == 1) firstTab_ = hwnd;
  if (row.id != ControlId::None) controls_[static_cast<std::size_t>(row.id)] = {row.kind, hwnd, {}};
  placed_.push_back({&row, hwnd});
}

// A group box with its buttons; Arrange lays them out.
void NativeControls::CreateRadioGroup(const ControlSpec& row, HWND dialog, HINSTANCE instance) {
  NativeControl& entry = controls_[static_cast<std::size_t>(row.id)];
  entry.kind = row.kind;
  entry.hwnd = CreateChild(dialog, instance, L"BUTTON", row.caption, BS_GROUPBOX | WS_GROUP, 0, -1);
  for (std::size_t i = 0; i < row.items.size(); ++i) {
    // Only the first button opens a group. The others belong to it, which lets the automatic radio
    // buttons clear one another.
    const DWORD style = BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP | WS_TABSTOP : 0);
    // Item 2 of the group with id 3 gets 1032. The ids stay distinct as long as a group has at
    // most ten items.
    const int id = 1000 + 10 * static_cast<int>(row.id) + static_cast<int>(i);
    HWND button = CreateChild(dialog, instance, L"BUTTON", row.items[i], style, 0, id);
    if (button == nullptr) continue;
    entry.radioButtons.push_back(button);
    if (row.imeOff) ImmAssociateContextEx(button, nullptr, 0);
    // A default index that matches no item leaves the whole group unchecked.
    SendMessageW(button, BM_SETCHECK,
                 static_cast<int>(i) == row.defaultIndex ? BST_CHECKED : BST_UNCHECKED, 0);
  }
}

void NativeControls::Arrange(const Placed& placed, std::size_t& panelIndex) {
  const ControlSpec& row = *placed.row;
  const HFONT font = FontFor(row);
  const RECT r = PlaceOf(row, font);
  switch (row.kind) {
    case ControlKind::Panel:
      // The index moves on for panels only, so the caller must start it at 0 and visit placed_
      // from the beginning.
      if (panelIndex < panels_.size()) panels_[panelIndex++].rect = r;
      return;
    case ControlKind::List: {
      // The height given to a combo box includes its opened list; the closed
      // box is sized through the height of its selection field.
      RECT dropped = r;
      // With a line height of 13 at 96 DPI an item takes 15 pixels, and eight of them plus 2 add
      // 122 to the closed height.
      const LONG item = TextExtent(font, u"Ag").cy + dialog::ScaleEdge(2, dpi_);
      dropped.bottom += kDropDownItems * item + dialog::ScaleEdge(2, dpi_);
      MoveChild(placed.hwnd, dropped, font);
      FitListHeight(placed.hwnd, r.bottom - r.top, dpi_);
      return;
    }
    case ControlKind::RadioGroup: {
      // The buttons in columns below the caption, the way the original toolkit
      // arranges a radio group.
      if (placed.hwnd != nullptr) MoveChild(placed.hwnd, r, font);
      // The places are relative to the group box, but the buttons are children of the dialog, so
      // the corner of the box is added: a place at 8 in a box at 100 lands at 108.
      const NativeControl& group = controls_[static_cast<std::size_t>(row.id)];
      const std::vector<dialog::Rect> places = dialog::RadioButtonPlaces(
          r.right - r.left, r.bottom - r.top, static_cast<int32_t>(group.radioButtons.size()),
          row.radioColumns, TextExtent(font, u"Ag").cy, dpi_);
      for (std::size_t i = 0; i < places.size(); ++i) {
        const dialog::Rect& p = places[i];
        MoveChild(
            group.radioButtons[i],
            {r.left + p.left, r.top + p.top, r.left + p.left + p.width, r.top + p.top + p.height},
            font);
      }
      return;
    }
    default:
      MoveChild(placed.hwnd, r, font);
      return;
  }
}

}  // namespace kesmo::win32
