#pragma once
// The dialog's native controls, built from the controls table: each at its
// table place (panel contents offset by their panel) scaled to the window's
// DPI, with its font made for that DPI, items, default, length limit,
// input-method setting, and created in tab order so that the dialog manager's
// Tab and Shift+Tab follow the table.
#include <windows.h>

#include <array>
#include <utility>
#include <vector>

#include <kesmo/dimension/DialogLayout.h>
#include <kesmo/dimension/DialogScale.h>

namespace kesmo::win32 {

// Owns one GDI object (font or brush) and deletes it.
class GdiHandle {
 public:
  GdiHandle() = default;
  explicit GdiHandle(HGDIOBJ h) : h_(h) {}
  ~GdiHandle() { Reset(); }
  GdiHandle(GdiHandle&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
  GdiHandle& operator=(GdiHandle&& o) noexcept {
    if (this != &o) {
      Reset();
      h_ = o.h_;
      o.h_ = nullptr;
    }
    return *this;
  }
  GdiHandle(const GdiHandle&) = delete;
  GdiHandle& operator=(const GdiHandle&) = delete;
  HGDIOBJ get() const { return h_; }

 private:
  void Reset() {
    if (h_ != nullptr) DeleteObject(h_);
    h_ = nullptr;
  }
  HGDIOBJ h_ = nullptr;
};

struct NativeControl {
  kesmo::dialog::ControlKind kind = kesmo::dialog::ControlKind::StaticText;
  HWND hwnd = nullptr;             // for a radio group: its group box
  std::vector<HWND> radioButtons;  // for a radio group: one button per item
};

// A window rectangle in client pixels of the dialog.
struct PanelArea {
  RECT rect{};
  HBRUSH brush = nullptr;
};

class NativeControls {
 public:
  // Creates every control of the table as a child of the dialog window, laid
  // out at dpi.
  void Build(HWND dialog, HINSTANCE instance, int32_t dpi = kesmo::dialog::kTableDpi);
  // Lays every control out again at dpi, with fonts made for it; their states stay.
  void Rescale(int32_t dpi);
  int32_t Dpi() const { return dpi_; }

  // The control with this id; an empty entry for an id without a control.
  const NativeControl& Get(kesmo::dialog::ControlId id) const;
  // The brush and text background for a static-like child (WM_CTLCOLORSTATIC).
  HBRUSH PrepareStatic(HWND child, HDC dc) const;
  HBRUSH WindowBrush() const { return static_cast<HBRUSH>(windowBrush_.get()); }
  const std::vector<PanelArea>& Panels() const { return panels_; }
  // The first control of the tab chain; the focus starts there.
  HWND FirstInTabOrder() const { return firstTab_; }

 private:
  // The window's font and the fonts of the controls that have their own, at one DPI.
  struct Fonts {
    GdiHandle window;
    std::vector<std::pair<const kesmo::dialog::ControlSpec*, GdiHandle>> own;
  };
  // A created control (none for a panel) and the table row it comes from.
  struct Placed {
    const kesmo::dialog::ControlSpec* row;
    HWND hwnd;
  };

  static Fonts MakeFonts(int32_t dpi);
  HFONT FontFor(const kesmo::dialog::ControlSpec& row) const;
  HBRUSH BrushFor(COLORREF colour);
  RECT PlaceOf(const kesmo::dialog::ControlSpec& row, HFONT font) const;
  void Create(const kesmo::dialog::ControlSpec& row, HWND dialog, HINSTANCE instance);
  void CreateRadioGroup(const kesmo::dialog::ControlSpec& row, HWND dialog, HINSTANCE instance);
  // Moves a created control to its place at the current DPI and gives it its font.
  void Arrange(const Placed& placed, std::size_t& panelIndex);

  std::array<NativeControl, kesmo::dialog::kControlIdCount> controls_{};
  struct Background {
    HWND hwnd;
    HBRUSH brush;
    COLORREF colour;
  };
  std::vector<Background> backgrounds_;
  std::vector<std::pair<COLORREF, HBRUSH>> brushes_;  // one brush per colour
  std::vector<PanelArea> panels_;
  std::vector<Placed> placed_;  // in the order of creation
  std::vector<GdiHandle> owned_;
  Fonts fonts_;
  int32_t dpi_ = kesmo::dialog::kTableDpi;
  GdiHandle windowBrush_;
  COLORREF windowColour_ = 0;
  HWND firstTab_ = nullptr;
};

}  // namespace kesmo::win32
