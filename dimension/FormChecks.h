#pragma once
// Internal to the dimension library: not for use outside dimension/.
// The checks made on the dialog's entries when OK is pressed.
#include <optional>
#include <string>

#include <kesmo/dimension/DialogLayout.h>
#include <kesmo/dimension/DialogView.h>

namespace kesmo {

struct FailedCheck {
  std::u16string message;
  dialog::ControlId focus = dialog::ControlId::None;
};

// The number an edit box holds, read as numbers are read everywhere (empty or
// malformed text is 0); the checks and the run read the same value.
double NumberIn(const DialogView& view, dialog::ControlId id);

// The first check in the fixed order that the entries fail, or none when all pass.
std::optional<FailedCheck> FirstFailedCheck(const DialogView& view);

}  // namespace kesmo
