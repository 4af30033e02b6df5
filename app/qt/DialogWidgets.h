#pragma once
// Builds the dialog's widgets from the controls table: kinds, places, texts,
// items, defaults, length limits, input-method settings, colours, fonts and
// the tab chain.
#include <QWidget>
#include <array>
#include <cstddef>
#include <vector>

#include <kesmo/dimension/DialogLayout.h>

namespace kesmo::qt {

struct DialogWidgets {
  std::array<QWidget*, kesmo::dialog::kControlIdCount> byId{};  // nullptr: no widget
  // Input controls and buttons in tab order.
  std::vector<QWidget*> tabChain;

  QWidget* Find(kesmo::dialog::ControlId id) const {
    const auto i = static_cast<std::size_t>(id);
    return i < byId.size() ? byId[i] : nullptr;
  }
};

// Creates every control of the table as a child of window, whose client area
// the table describes. The widgets are owned by window.
DialogWidgets BuildDialogWidgets(QWidget& window);

// A font from the table: its family where installed, otherwise a face that
// stands in for it and carries Japanese glyphs.
QFont DialogFont(const kesmo::dialog::FontSpec& row);

}  // namespace kesmo::qt
