// offsetcopy: adds, in memory, a copy of every handed-over line 10 mm (on
// paper) below it, in the line's own attributes, then sends every entity back,
// the originals and the copies.
#include <iostream>
#include <vector>

#include <kesmo/exchange/JwwGaibu.h>

namespace {

constexpr double kOffsetPaperMm = 10.0;
constexpr int32_t kKeep = -1;

}  // namespace

int main() {
  const kesmo::CommandPaths paths = kesmo::GetCommandPaths();
  TJGdata jg;
  const kesmo::ReadStatus read = jg.ReadTempFile(paths.tempFile);
  if (read != kesmo::ReadStatus::Read) {
    std::cerr << "offsetcopy: " << kesmo::Describe(read) << "\n";
    return 1;
  }
  // Adding a line may move the array, so the loop runs over a copy.
  const std::vector<TJwwEntLine> handed(jg.Lines().begin(), jg.Lines().end());
  for (const TJwwEntLine& line : handed) {
    // Paper millimetres become drawing units by the scale of the line's layer group.
    const int32_t group = line.att.LGrp >= 0 && line.att.LGrp <= 15 ? line.att.LGrp : 0;
    const double dy = -kOffsetPaperMm * jg.LGrpScale[static_cast<std::size_t>(group)];
    jg.A_Line(line.att, line.x1, line.y1 + dy, line.x2, line.y2 + dy);
  }
  jg.S_Init();  // after adding: the add operations share the writer's state
  jg.S_EntAllp(kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep);
  const kesmo::WriteStatus written = jg.WriteTempFile(paths.tempFile);
  if (written != kesmo::WriteStatus::Written) {
    std::cerr << "offsetcopy: " << kesmo::Describe(written) << "\n";
    return 1;
  }
  return 0;
}
