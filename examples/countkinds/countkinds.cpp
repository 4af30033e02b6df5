// countkinds: writes at indicated point 1 a text that counts the entities the
// host handed over, by kind, for example "lines 3, circles 1, solids 1".
#include <cmath>
#include <iostream>
#include <numbers>
#include <string>
#include <utility>

#include <kesmo/exchange/JwwGaibu.h>
#include <kesmo/util/MyFunc.h>

// One TJGdata carries the whole run: the temp file is read into it, the counts come from its
// entity lists, and the reply goes out through its S_ commands to the same path. A failed read or
// a missing point 1 returns 1 before anything is written.
int main() {
  const kesmo::CommandPaths paths = kesmo::GetCommandPaths();
  TJGdata jg;
  const kesmo::ReadStatus read = jg.ReadTempFile(paths.tempFile);
  if (read != kesmo::ReadStatus::Read) {
    std::cerr << "countkinds: " << kesmo::Describe(read) << "\n";
    return 1;
  }
  const TJwwIndPoint& at = jg.IPoints[1];
  if (!at.flg) {
    std::cerr << "countkinds: no point 1 was indicated\n";
    return 1;
  }
  // Seven lists add up to one figure, so 2 triangles and 1 ring solid show as "solids 3".
  const std::size_t solids = jg.TwoPointSolids().size() + jg.TriangleSolids().size() +
                             jg.QuadrilateralSolids().size() + jg.ArcSolids().size() +
                             jg.ArcSolidsSecondForm().size() + jg.RingSolids().size() +
                             jg.RingSolidsSecondForm().size();
  const std::pair<const char16_t*, std::size_t> counts[] = {{u"lines", jg.Lines().size()},
                                                            {u"circles", jg.Circles().size()},
                                                            {u"arcs", jg.Arcs().size()},
                                                            {u"texts", jg.Texts().size()},
                                                            {u"points", jg.Points().size()},
                                                            {u"markers", jg.Markers().size()},
                                                            {u"dimensions", jg.Dimensions().size()},
                                                            {u"blocks", jg.Blocks().size()},
                                                            {u"solids", solids}};
  std::u16string text;
  for (const auto& [name, n] : counts) {
    if (n == 0) continue;
    if (!text.empty()) text += u", ";
    // The name is a bare pointer, so the blank must be a std::u16string for + to join text.
    text += name + std::u16string(u" ") + IntStr(static_cast<int32_t>(n));
  }
  if (text.empty()) text = u"nothing handed over";
  jg.S_Init();
  // A text runs along the host's axis angle; its direction is a vector.
  const double angle = jg.Jikukaku * std::numbers::pi / 180.0;
  // The direction has unit length: 0 degrees gives (1, 0), 90 gives (0, 1) up to rounding.
  jg.S_Text(0, at.x, at.y, std::cos(angle), std::sin(angle), text);
  const kesmo::WriteStatus written = jg.WriteTempFile(paths.tempFile);
  if (written != kesmo::WriteStatus::Written) {
    std::cerr << "countkinds: " << kesmo::Describe(written) << "\n";
    return 1;
  }
  return 0;
}
