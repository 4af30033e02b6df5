// Writing the command buffer back to the exchange file.
#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include <kesmo/exchange/JwwGaibu.h>
#include "exchange/FileStatus.h"
#include "util/TextFile.h"

using kesmo::EncodeLines;
using kesmo::ReplaceFileAtomically;

// Replaces the file fn with the buffered lines, each ended by CR LF, in the
// encoding the exchange file was read in: UTF-8 with a byte-order mark, or the
// ANSI code page. An empty buffer is answered with the single command "hq".
// The file is replaced atomically (ReplaceFileAtomically says when it cannot
// be), so a failed write leaves the previous file exactly as it was. Nothing
// is reported; the result is always false.
bool TJGdata::SaveTempFile(const std::u16string& fn) {
  // The status is WriteTempFile's business; this form has always answered false.
  static_cast<void>(WriteTempFile(fn));
  return false;
}

kesmo::WriteStatus TJGdata::WriteTempFile(const std::u16string& fn) {
  const std::size_t count =
      std::min<std::size_t>(static_cast<std::size_t>(std::max(t_MemN, 0)), t_Mem.size());
  std::string bytes;
  if (count == 0) {
    static const std::vector<std::u16string> kNothingToDo{u"hq"};
    bytes = EncodeLines(kNothingToDo, 1, MojiCode);
  } else {
    bytes = EncodeLines(t_Mem, count, MojiCode);
  }
  if (ReplaceFileAtomically(fn, bytes)) return kesmo::WriteStatus::Written;
  return kesmo::WhyNotWritten(fn);
}
