// The settings file "Quelt.dat": the dialog's entries and window position
// from one run to the next, one value per line.
#include <cstddef>
#include <string>
#include <vector>

#include <kesmo/dimension/Unit1.h>
#include <kesmo/util/MyFunc.h>
#include "dimension/SettingsLines.h"
#include "util/TextFile.h"

using kesmo::EncodeLines;
using kesmo::kDefaultFormLeft;
using kesmo::kDefaultFormTop;
using kesmo::kSettingsReadLimit;
using kesmo::LoadFileHead;
using kesmo::ReplaceFileAtomically;
using kesmo::SettingsLinesOf;

namespace {

constexpr std::size_t kLinesWritten = 31;

TJwwIndPoint PointOf(const TJGdata& model, std::size_t n) {
  return n < model.IPoints.size() ? model.IPoints[n] : TJwwIndPoint{};
}

}  // namespace

void TForm1::OpenDatFile() {
  Fmx = kDefaultFormLeft;
  Fmy = kDefaultFormTop;
  // Only the head of the file is read: its lines are all near the start.
  std::string head;
  bool wholeFile = false;
  if (!LoadFileHead(DatFile, kSettingsReadLimit, head, wholeFile)) return;
  ApplySettingsLines(SettingsLinesOf(head, wholeFile), view_, Fmx, Fmy);
}

void TForm1::SaveDatFile() {
  if (!JG) return;
  std::vector<std::u16string> lines = ControlStateLines(view_, Fmx, Fmy);
  lines.reserve(kLinesWritten);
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
