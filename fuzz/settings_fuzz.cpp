// Fuzz target: arbitrary bytes as the settings file Quelt.dat, read in memory.
// - Reading applies at most the lines the dialog uses and never selects outside
//   a control's items.
// - What the dialog then writes reads back to the same dialog: saving the state
//   read, reading it, saving again gives the same lines (the first save may
//   normalise, as an index past the end or text that UTF-8 cannot hold).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dimension/SettingsLines.h"
#include "dimension/TextStyleList.h"
#include "fuzz/FuzzCheck.h"
#include "tests/common/HeadlessView.h"
#include "util/TextFile.h"

namespace dialog = kesmo::dialog;
using kesmo::EncodeLines;
using kesmo::kSettingsLinesRead;
using kesmo::kSettingsReadLimit;
using kesmo::kTextStyleItemCount;
using kesmo::SettingsLinesOf;

namespace {

std::vector<std::u16string> ReadAndState(std::string_view head, bool wholeFile) {
  const std::vector<std::u16string> lines = SettingsLinesOf(head, wholeFile);
  FuzzCheck(lines.size() <= kSettingsLinesRead);
  HeadlessView view;
  // The text-style list is filled before the settings are read, as when the dialog is shown.
  view.SetItems(dialog::ControlId::ComboBox3, std::vector<std::u16string>(kTextStyleItemCount));
  int32_t left = 50, top = 50;
  ApplySettingsLines(lines, view, left, top);
  FuzzCheck(!view.selectionOutsideItems);
  return ControlStateLines(view, left, top);
}

std::vector<std::u16string> SaveAndRead(const std::vector<std::u16string>& state) {
  const std::string bytes = EncodeLines(state, state.size(), true);
  return ReadAndState(bytes, true);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // The file as the dialog reads it: no further than the read's limit.
  const bool wholeFile = bytes.size() <= kSettingsReadLimit;
  const std::vector<std::u16string> first =
      ReadAndState(bytes.substr(0, kSettingsReadLimit), wholeFile);
  FuzzCheck(first.size() == kSettingsLinesRead);
  const std::vector<std::u16string> second = SaveAndRead(first);
  FuzzCheck(SaveAndRead(second) == second);
  return 0;
}
