// Reading and making the settings file's lines for the dialog's controls.
#include "dimension/SettingsLines.h"

#include <array>

#include <kesmo/util/MyFunc.h>
#include "dimension/TextStyleList.h"
#include "util/TextFile.h"

namespace kesmo {

using dialog::ControlId;

namespace {

// These four tables fix the file order, since both reading and writing walk them. With the two
// position lines they make 2 + 5 + 9 + 2 + 4 = 22, which must equal kSettingsLinesRead. Moving an
// entry shifts the meaning of lines in files already saved.
constexpr std::array<ControlId, 5> kLists = {ControlId::ComboBox1, ControlId::ComboBox2,
                                             ControlId::ComboBox3, ControlId::ComboBox4,
                                             ControlId::ComboBox5};
constexpr std::array<ControlId, 9> kEdits = {ControlId::Edit1, ControlId::Edit2, ControlId::Edit3,
                                             ControlId::Edit4, ControlId::Edit5, ControlId::Edit6,
                                             ControlId::Edit7, ControlId::Edit8, ControlId::Edit9};
constexpr std::array<ControlId, 2> kRadioGroups = {ControlId::RadioGroup1, ControlId::RadioGroup2};
constexpr std::array<ControlId, 4> kCheckBoxes = {ControlId::CheckBox1, ControlId::CheckBox2,
                                                  ControlId::CheckBox3, ControlId::CheckBox4};

int32_t ItemCount(ControlId id) {
  // This list is filled from the host's text types when the dialog is shown, so its count comes
  // from the model's table and not from the layout.
  if (id == ControlId::ComboBox3) return kTextStyleItemCount;
  return static_cast<int32_t>(dialog::Control(id).items.size());
}

// A stored index as the control takes it: negative counts as the first item;
// past the last item a list selects nothing and a radio group its last button.
int32_t StoredIndex(const std::u16string& line, int32_t count, bool isRadioGroup) {
  // With 5 items, a stored -1 gives 0, and a stored 7 gives -1 for a list but 4 for a radio group.
  int32_t index = StrToIntSafe(line);
  if (index < 0) index = 0;
  if (index >= count) index = isRadioGroup ? count - 1 : -1;
  return index;
}

}  // namespace

std::vector<std::u16string> SettingsLinesOf(std::string_view head, bool wholeFile) {
  if (!wholeFile) {
    // The cut is made on the bytes before decoding, so a UTF-8 character split by the read limit
    // goes with its line. A head of "10\r\n20\r\n3" keeps the first two lines; one without a break
    // keeps none.
    const std::size_t lastBreak = head.find_last_of("\r\n");
    head = head.substr(0, lastBreak == std::string_view::npos ? 0 : lastBreak + 1);
  }
  TextEncoding encoding = TextEncoding::Utf8;
  const std::u16string text = DecodeText(head, encoding);
  std::vector<std::u16string> lines;
  ForEachLine(text, [&](std::u16string_view line) {
    if (lines.size() < kSettingsLinesRead) lines.emplace_back(line);
  });
  return lines;
}

// Lines have no names, so position alone decides which control gets which value. One cursor runs
// through all the groups, and the first missing line ends the whole walk: a file of three lines
// sets left, top and ComboBox1 only.
void ApplySettingsLines(const std::vector<std::u16string>& lines, DialogView& view, int32_t& left,
                        int32_t& top) {
  std::size_t next = 0;
  const auto fetch = [&](std::u16string& line) {
    if (next >= lines.size()) return false;
    line = lines[next++];
    return true;
  };
  std::u16string line;
  if (!fetch(line)) return;
  left = StrToIntSafe(line);
  if (!fetch(line)) return;
  top = StrToIntSafe(line);
  for (const ControlId id : kLists) {
    if (!fetch(line)) return;
    view.SetItemIndex(id, StoredIndex(line, ItemCount(id), false));
  }
  for (const ControlId id : kEdits) {
    if (!fetch(line)) return;
    view.SetText(id, line);
  }
  for (const ControlId id : kRadioGroups) {
    if (!fetch(line)) return;
    view.SetItemIndex(id, StoredIndex(line, ItemCount(id), true));
  }
  for (const ControlId id : kCheckBoxes) {
    if (!fetch(line)) return;
    // Any number other than 0 ticks the box.
    view.SetChecked(id, StrToIntSafe(line) != 0);
  }
}

// The counterpart of ApplySettingsLines, walking the same tables in the same order. The caller
// appends the context of the run after these lines, so an extra line here would push the reading
// out of step.
std::vector<std::u16string> ControlStateLines(const DialogView& view, int32_t left, int32_t top) {
  std::vector<std::u16string> lines;
  lines.reserve(kSettingsLinesRead);
  lines.push_back(IntStr(left));
  lines.push_back(IntStr(top));
  for (const ControlId id : kLists) lines.push_back(IntStr(view.ItemIndex(id)));
  for (const ControlId id : kEdits) lines.push_back(view.Text(id));
  for (const ControlId id : kRadioGroups) lines.push_back(IntStr(view.ItemIndex(id)));
  for (const ControlId id : kCheckBoxes) lines.push_back(BoolToNumStr(view.Checked(id)));
  return lines;
}

}  // namespace kesmo
