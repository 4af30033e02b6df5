// The settings file "Quelt.dat": the dialog's entries and window position
// from one run to the next, one value per line.
#include <array>
#include <cstddef>
#include <vector>

#include "dimension/TextStyleList.h"
#include "dimension/Unit1.h"
#include "util/MyFunc.h"
#include "util/TextFile.h"

using dialog::ControlId;

namespace {

constexpr std::size_t kLinesRead = 22;
constexpr std::size_t kLinesWritten = 31;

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
  if (id == ControlId::ComboBox3) return kTextStyleItemCount;
  return static_cast<int32_t>(dialog::Control(id).items.size());
}

// A stored index as the control takes it: negative counts as the first item;
// past the last item a list selects nothing and a radio group its last button.
int32_t StoredIndex(const std::u16string& line, int32_t count, bool isRadioGroup) {
  int32_t index = StrToIntSafe(line);
  if (index < 0) index = 0;
  if (index >= count) index = isRadioGroup ? count - 1 : -1;
  return index;
}

// Reads up to the first count lines of the file; false when it cannot be read.
bool LoadLines(const std::u16string& path, std::size_t count, std::vector<std::u16string>& lines) {
  std::u16string text;
  TextEncoding encoding = TextEncoding::Utf8;
  if (!LoadTextFile(path, text, encoding)) return false;
  ForEachLine(text, [&](std::u16string_view line) {
    if (lines.size() < count) lines.emplace_back(line);
  });
  return true;
}

TJwwIndPoint PointOf(const TJGdata& model, std::size_t n) {
  return n < model.IPoints.size() ? model.IPoints[n] : TJwwIndPoint{};
}

}  // namespace

void TForm1::OpenDatFile() {
  Fmx = kDefaultFormLeft;
  Fmy = kDefaultFormTop;
  std::vector<std::u16string> lines;
  if (!LoadLines(DatFile, kLinesRead, lines)) return;

  // Lines are applied in order; the file may end anywhere, leaving the rest as it is.
  std::size_t next = 0;
  const auto fetch = [&](std::u16string& line) {
    if (next >= lines.size()) return false;
    line = lines[next++];
    return true;
  };
  std::u16string line;
  if (!fetch(line)) return;
  Fmx = StrToIntSafe(line);
  if (!fetch(line)) return;
  Fmy = StrToIntSafe(line);
  for (const ControlId id : kLists) {
    if (!fetch(line)) return;
    view_.SetItemIndex(id, StoredIndex(line, ItemCount(id), false));
  }
  for (const ControlId id : kEdits) {
    if (!fetch(line)) return;
    view_.SetText(id, line);
  }
  for (const ControlId id : kRadioGroups) {
    if (!fetch(line)) return;
    view_.SetItemIndex(id, StoredIndex(line, ItemCount(id), true));
  }
  for (const ControlId id : kCheckBoxes) {
    if (!fetch(line)) return;
    view_.SetChecked(id, StrToIntSafe(line) != 0);
  }
}

void TForm1::SaveDatFile() {
  if (!JG) return;
  std::vector<std::u16string> lines;
  lines.reserve(kLinesWritten);
  lines.push_back(IntStr(Fmx));
  lines.push_back(IntStr(Fmy));
  for (const ControlId id : kLists) lines.push_back(IntStr(view_.ItemIndex(id)));
  for (const ControlId id : kEdits) lines.push_back(view_.Text(id));
  for (const ControlId id : kRadioGroups) lines.push_back(IntStr(view_.ItemIndex(id)));
  for (const ControlId id : kCheckBoxes) lines.push_back(BoolToNumStr(view_.Checked(id)));
  // The context of the run, for whoever reads the file; never read back.
  const TJGdata& model = *JG;
  const std::size_t group = static_cast<std::size_t>(model.CurLGrp);
  lines.push_back(IntStr(model.CurLGrp));
  lines.push_back(FloatStr(group < model.LGrpScale.size() ? model.LGrpScale[group] : 0.0));
  lines.push_back(FloatStr(model.Jikukaku));
  for (std::size_t n = 1; n <= 3; ++n) {
    const TJwwIndPoint p = PointOf(model, n);
    lines.push_back(FloatStr(p.x));
    lines.push_back(FloatStr(p.y));
  }
  // Written beside the old file and renamed over it, so a failed write keeps
  // the previous settings instead of losing them.
  ReplaceFileAtomically(DatFile, EncodeLines(lines, lines.size(), true));
}
