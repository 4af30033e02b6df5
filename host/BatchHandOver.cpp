#include "host/BatchHandOver.h"

#include <algorithm>
#include <string_view>

#include <kesmo/exchange/JwwGaibu.h>
#include <kesmo/util/MyFunc.h>
#include "host/BatchLaunch.h"
#include "host/BatchPoints.h"
#include "host/ChildProcess.h"
#include "host/HostForm.h"
#include "util/CodePage.h"
#include "util/TextFile.h"

namespace kesmo::host {

using kesmo::LoadFileHead;
using kesmo::Utf16ToUtf8;
using kesmo::Utf8ToUtf16;

namespace fs = std::filesystem;

namespace {

// A batch file is a few lines; one beyond this is no batch file the host would list.
constexpr std::size_t kBatchFileLimit = 1 << 20;

bool ReadBatchFile(const fs::path& path, std::string& bytes, std::string& error) {
  std::error_code ec;
  bool whole = false;
  if (!fs::is_regular_file(path, ec) ||
      !LoadFileHead(Utf8ToUtf16(path.string()), kBatchFileLimit, bytes, whole)) {
    error = "cannot read the batch file " + path.string();
    return false;
  }
  if (!whole) error = "the batch file " + path.string() + " is larger than 1 MiB";
  return whole;
}

// The batch file that the path given names, as the system finds it: its folder
// with links and ".." resolved in order (link/.. is the folder the link leads
// out of, which a textual normalisation would miss), its own name kept, as cmd
// keeps the name it was started by for %~dp0.
fs::path BatchFilePath(const std::string& given, std::error_code& ec) {
  const fs::path path = fs::absolute(given, ec);
  if (ec) return {};
  const fs::path folder = fs::canonical(path.parent_path(), ec);
  return ec ? fs::path() : folder / path.filename();
}

// One answer (a --point, an --option) for each prompt of its kind, in order: false
// when the counts differ, quoting the first prompt that has none.
template <class Prompt, class Name>
bool OneAnswerEach(const std::string& flag, std::size_t given, const std::vector<Prompt>& prompts,
                   const std::string& bat, Name name, std::string& error) {
  if (given < prompts.size()) {
    const Prompt& p = prompts[given];
    error = "no " + flag + " for " + name(p) + " \"" + Utf16ToUtf8(p.text) + "\" (line " +
            std::to_string(p.line) + " of " + bat + ")";
  } else if (given > prompts.size()) {
    error = std::to_string(given) + " " + flag + " given, but " + bat + " asks for " +
            std::to_string(prompts.size());
  }
  return given == prompts.size();
}

std::string PromptName(const BatchPrompt& p) {
  return p.reference ? std::string("#hp") : "#" + std::to_string(p.number) + p.suffix;
}

}  // namespace

BatchHandOver::~BatchHandOver() = default;

bool BatchHandOver::Prepare(const HostOptions& o, CommandLaunch& launch, std::string& error) {
  std::error_code ec;
  const fs::path bat = BatchFilePath(o.bat, ec);
  std::string bytes;
  if (ec) error = "cannot read the batch file " + o.bat;
  if (ec || !ReadBatchFile(bat, bytes, error)) return false;
  if (!ParseBatchFile(bytes, batch_, error, o.menu)) {
    error = o.bat + ": " + error;
    return false;
  }
  if (o.range && !SelectsByRange(batch_.selection)) {
    error = "--range: " + o.bat + " asks for no range (#h1, #h2 or #h3)";
    return false;
  }
  std::vector<std::string> arguments;
  if (!Answers(o, arguments, error) || !PointsFit(o, error)) return false;
  fs::path hostDir;
  if (!o.hostDir.empty()) {
    hostDir = fs::absolute(o.hostDir, ec).lexically_normal();
    if (!ec) fs::create_directories(hostDir, ec);
    if (!fs::is_directory(hostDir, ec)) {
      error = "cannot create the folder " + o.hostDir;
      return false;
    }
  } else if (!batch_.inBatchFolder) {
    // A temporary folder stands for the host's installation folder.
    if (!ownHostDir_.Create("kesmo-host-")) {
      error = "cannot create a folder for the host";
      return false;
    }
    hostDir = ownHostDir_.Path();
  }
  if (!ResolveBatchLaunch(bat, batch_, hostDir, arguments, launch, error)) {
    error = o.bat + ": " + error;
    return false;
  }
  if (launch.underWine && !OnPath("wine")) {
    error = o.bat + ": a batch file for Windows (" + launch.forWindows +
            ") runs whole under Wine's cmd, and there is no wine on the PATH";
    return false;
  }
  for (const auto& [x, y] : o.points) points_.push_back({x, y});
  if (o.range) {
    const auto& [x1, y1, x2, y2] = *o.range;
    range_ = RangeOf(x1, y1, x2, y2);
  }
  menu_ = o.menu;
  options_ = o.options;
  return true;
}

bool BatchHandOver::PointsFit(const HostOptions& o, std::string& error) const {
  const std::size_t most = MostPoints(batch_.prompts);
  if (most == FewestPoints(batch_.prompts) || o.points.size() < batch_.prompts.size())
    return OneAnswerEach("--point", o.points.size(), batch_.prompts, o.bat, PromptName, error);
  if (o.points.size() > most) {
    error = std::to_string(o.points.size()) + " --point given, but " + o.bat +
            " asks for at most " + std::to_string(most);
    return false;
  }
  return true;
}

bool BatchHandOver::Answers(const HostOptions& o, std::vector<std::string>& arguments,
                            std::string& error) const {
  if (batch_.menu && o.menu == 0) {
    error = "no --menu for the menu on line " + std::to_string(batch_.menu->line) + " of " + o.bat +
            " (items 1 to " + std::to_string(batch_.menu->items.size()) + ")";
    return false;
  }
  if (o.menu > 0 && (!batch_.menu || o.menu > static_cast<int>(batch_.menu->items.size()))) {
    error = "--menu " + std::to_string(o.menu) + ": " + o.bat +
            (batch_.menu ? " has menu items 1 to " + std::to_string(batch_.menu->items.size())
                         : " has no menu (#hm)");
    return false;
  }
  if (!OneAnswerEach(
          "--option", o.options.size(), batch_.options, o.bat,
          [](const BatchOption& p) { return std::string("#") + p.kind; }, error))
    return false;
  // cmd reads these characters in a batch file's arguments as its own syntax and
  // none of them can be quoted reliably: an answer with one could run another
  // command, so it is refused rather than passed.
  for (const std::string& text : o.options) {
    const auto unsafe = std::find_if(text.begin(), text.end(), [](char c) {
      return std::string_view("\"%&|<>^").find(c) != std::string_view::npos ||
             static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
    });
    if (unsafe != text.end()) {
      error = "--option \"" + text + "\": cmd would read its " +
              (static_cast<unsigned char>(*unsafe) < 0x20 || *unsafe == 0x7F
                   ? std::string("control character")
                   : "'" + std::string(1, *unsafe) + "'") +
              " as its own syntax; kesmo-host passes no answer with \" % & | < > ^ or a control "
              "character";
      return false;
    }
  }
  if (o.menu > 0) arguments.push_back(std::to_string(o.menu));
  arguments.insert(arguments.end(), o.options.begin(), o.options.end());
  return true;
}

std::string BatchHandOver::HostForm(TJGdata& drawing) {
  selection_ = {range_, SelectEntities(drawing, batch_, range_)};
  return WriteHostForm(batch_, drawing, points_, selection_);
}

void BatchHandOver::Show(std::ostream& out) const {
  out << "batch file: " << Utf16ToUtf8(batch_.title) << "\n";
  if (batch_.menu && !batch_.menu->title.empty())
    out << "menu title: " << Utf16ToUtf8(batch_.menu->title) << "\n";
  if (batch_.menu)
    out << "menu: " << menu_ << " " << Utf16ToUtf8(batch_.menu->items[menu_ - 1]) << "\n";
  for (std::size_t i = 0; i < batch_.options.size(); ++i)
    out << "#" << batch_.options[i].kind << " " << Utf16ToUtf8(batch_.options[i].text) << ": "
        << options_[i] << "\n";
  if (!batch_.selectionMessage.empty())
    out << "selection: " << Utf16ToUtf8(batch_.selectionMessage) << "\n";
  const std::vector<AnsweredPoint> matched = MatchPoints(batch_.prompts, points_.size());
  for (std::size_t i = 0; i < matched.size(); ++i) {
    const BatchPrompt& prompt = batch_.prompts[matched[i].prompt];
    out << PromptName(prompt) << " " << Utf16ToUtf8(prompt.text);
    if (prompt.suffix == "#") out << " (" << matched[i].number << ")";
    out << ": " << Utf16ToUtf8(FloatStr(points_[i].x)) << "," << Utf16ToUtf8(FloatStr(points_[i].y))
        << "\n";
  }
}

void BatchHandOver::IndicatePoints(TJGdata& drawing) const {
  for (TJwwIndPoint& p : drawing.IPoints) p.flg = false;
  const std::vector<AnsweredPoint> matched = MatchPoints(batch_.prompts, points_.size());
  for (std::size_t i = 0; i < matched.size(); ++i) {
    // The model holds points 1 to 99; the reference point 0 is only written.
    const auto n = static_cast<std::size_t>(matched[i].number);
    if (n > 0 && n < drawing.IPoints.size())
      drawing.IPoints[n] = {true, points_[i].x, points_[i].y, 0};
  }
}

}  // namespace kesmo::host
