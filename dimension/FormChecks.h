#pragma once
// The checks made on the dialog's entries when OK is pressed.
#include <optional>
#include <string>

#include "dimension/DialogLayout.h"
#include "dimension/DialogView.h"

struct FailedCheck {
  std::u16string message;
  dialog::ControlId focus = dialog::ControlId::None;
};

// The first check in the fixed order that the entries fail, or none when all pass.
std::optional<FailedCheck> FirstFailedCheck(const DialogView& view);
