/*
 * Loads a batch file up to a size limit, parses it into a BatchFile and prints that result as
 * text. Printing starts only after the whole file has parsed, so a refused file leaves nothing on
 * the output stream, just one line on the error stream.
 */
#include "host/BatchCheck.h"

#include <filesystem>
#include <string>

#include "host/BatchDirectives.h"
#include "util/CodePage.h"
#include "util/TextFile.h"

namespace kesmo::host {

using kesmo::LoadFileHead;
using kesmo::Utf16ToUtf8;
using kesmo::Utf8ToUtf16;

namespace {

// A batch file is a few lines; the host lists none beyond this.
constexpr std::size_t kBatchFileLimit = 1 << 20;

void PrintDirectives(const BatchFile& b, std::ostream& out) {
  out << "title: " << Utf16ToUtf8(b.title) << "\n";
  out << "encoding: " << (b.utf8 ? "UTF-8" : "ANSI (CP932)") << "\n";
  out << "#jww\n";
  if (b.inBatchFolder) out << "#cd\n";
  if (b.drawingPath) out << "#hf\n";
  for (const BatchRecordDirective& d : kRecordDirectives)
    if (b.*d.flag) out << "#" << d.name << "\n";
  // The parser stores the digit plus one, so #h3 is held as 4 and printed as 3 again.
  if (b.selection != BatchSelection::Absent)
    out << "#h" << static_cast<int>(b.selection) - 1 << "\n";
  if (b.groupScope != BatchGroupScope::Unset)
    out << (b.groupScope == BatchGroupScope::CurrentGroup ? "#g0" : "#g1") << "\n";
  // Kinds are named instead of numbered because #ht1 and #ht10 set the same flag.
  if (b.keep.blocks || b.keep.curves || b.keep.dimensions || b.keep.solids) {
    out << "kept:" << (b.keep.blocks ? " blocks" : "") << (b.keep.curves ? " curves" : "")
        << (b.keep.dimensions ? " dimensions" : "") << (b.keep.solids ? " solids" : "") << "\n";
  }
  if (!b.selectionMessage.empty()) out << "#hc " << Utf16ToUtf8(b.selectionMessage) << "\n";
  if (b.menu) {
    out << "#hm";
    // A blank precedes the first item and a bar each later one, giving "#hm A|B".
    const char* separator = " ";
    for (const std::u16string& item : b.menu->items) {
      out << separator << Utf16ToUtf8(item);
      separator = "|";
    }
    out << "\n";
  }
  for (const BatchPrompt& p : b.prompts)
    out << "#" << p.number << p.suffix << " " << Utf16ToUtf8(p.text) << "\n";
  for (const BatchOption& o : b.options) out << "#" << o.kind << " " << Utf16ToUtf8(o.text) << "\n";
  if (b.ended) out << "#e\n";
  // Numbers are the file's own, counted from 1, so they skip comments, directives and blank lines.
  for (const auto& [line, text] : b.commands)
    out << "line " << line << ": " << Utf16ToUtf8(text) << "\n";
}

}  // namespace

int CheckBatchFile(const HostOptions& options, std::ostream& out, std::ostream& err) {
  std::error_code ec;
  std::string bytes;
  bool whole = false;
  // With the error code passed, a path that cannot be examined yields false here instead of
  // throwing.
  if (!std::filesystem::is_regular_file(options.bat, ec) ||
      !LoadFileHead(Utf8ToUtf16(options.bat), kBatchFileLimit, bytes, whole)) {
    err << "kesmo-host: cannot read the batch file " << options.bat << "\n";
    return 2;
  }
  // Tested before parsing, since a truncated file could lose directives or a closing #e and be
  // reported with a misleading error.
  if (!whole) {
    err << "kesmo-host: the batch file " << options.bat << " is larger than 1 MiB\n";
    return 2;
  }
  BatchFile batch;
  std::string error;
  if (!ParseBatchFile(bytes, batch, error, options.menu)) {
    err << "kesmo-host: " << options.bat << ": " << error << "\n";
    return 2;
  }
  PrintDirectives(batch, out);
  return 0;
}

}  // namespace kesmo::host
