// Polylines: the "pl" ... "#" brackets and the buffer of segments that S_PLine
// sends as one polyline.
#include <algorithm>
#include <cstddef>
#include <vector>

#include <kesmo/exchange/JwwGaibu.h>

void TJGdata::S_PLineStart() { SendMem(u"pl"); }

void TJGdata::S_PLineEnd() { SendMem(u"#"); }

void TJGdata::S_PLineSet(double px1, double py1, double px2, double py2) {
  const std::size_t n = static_cast<std::size_t>(std::max(t_PLineN, 0));
  t_PLine.resize(n + 1);
  t_PLine[n] = TJwwPLine{px1, py1, px2, py2};
  t_PLineN = static_cast<int32_t>(n + 1);
}

void TJGdata::S_PLineReset() {
  t_PLineN = 0;
  std::vector<TJwwPLine>().swap(t_PLine);
}

// Sends the buffered segments and keeps them: one segment as a plain line, two
// or more between "pl" and "#".
void TJGdata::S_PLine() {
  const std::size_t n =
      std::min<std::size_t>(static_cast<std::size_t>(std::max(t_PLineN, 0)), t_PLine.size());
  if (n == 0) return;
  if (n == 1) {
    S_Line(t_PLine[0].x1, t_PLine[0].y1, t_PLine[0].x2, t_PLine[0].y2);
    return;
  }
  S_PLineStart();
  for (std::size_t i = 0; i < n; ++i)
    S_Line(t_PLine[i].x1, t_PLine[i].y1, t_PLine[i].x2, t_PLine[i].y2);
  S_PLineEnd();
}
