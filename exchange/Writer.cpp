// The command buffer: appending lines, resetting the send state, comment and
// area lines, and emptying the buffer on an abort.
#include <string>
#include <vector>

#include <kesmo/exchange/JwwGaibu.h>
#include <kesmo/util/MyFunc.h>
#include "exchange/CommandLine.h"

namespace command_line = kesmo::command_line;

void TJGdata::SendMem(const std::u16string& s) { command_line::Append(*this, std::u16string(s)); }

// Raises all ten w_Flg flags together with resetting the values they go with. Lines already in
// t_Mem stay there.
void TJGdata::S_Init() {
  w_FlgLGrp = w_FlgLay = w_FlgCol = w_FlgLtp = w_FlgWid = true;
  w_FlgMjs = w_FlgMbs = w_FlgFont = w_FlgPCol = w_FlgSCol = true;
  w_LGrp = 0;
  w_Lay = 0;
  w_Col = 1;
  w_Ltp = 1;
  w_Wid = 0;
  w_Mjs = 1;
  w_MjsW = 2.0;
  w_MjsH = 2.0;
  w_MjsD = 0.0;
  w_MjsC = 1;
  w_Mbs = 0;
  w_Font = u"<ＭＳ ゴシック>";
  w_PtCol = 1;
  w_SlCol = 0;
  readSinceInit_ = false;
  sentSinceInit_ = false;
}

void TJGdata::S_Comment(const std::u16string& s) {
  command_line::Builder(u"h#").Glue(s).SendTo(*this);
}

void TJGdata::S_Area() {
  command_line::Builder(u"hn").Num({AreaX1, AreaY1, AreaX2, AreaY2}).SendTo(*this);
}

// The swap with an empty temporary frees the memory, which clear() need not do. With t_MemN at 0,
// a following WriteTempFile writes the single command "hq" instead of a half-sent drawing.
void TJGdata::StopJwwGaibu() {
  t_MemN = 0;
  std::vector<std::u16string>().swap(t_Mem);
}
