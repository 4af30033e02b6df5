#include "host/HostRun.h"

#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <thread>

#include <kesmo/dimension/Unit1.h>
#include <kesmo/exchange/JwwGaibu.h>
#include <kesmo/util/Platform.h>
#include "host/BatchHandOver.h"
#include "host/CommandLaunch.h"
#include "host/DefaultDrawing.h"
#include "host/Descendants.h"
#include "host/DialogDriver.h"
#include "host/DrawingLeft.h"
#include "host/HostFiles.h"
#include "host/PaperUnits.h"
#include "host/PngConverter.h"
#include "host/ProcessGroup.h"
#include "host/ResultDrawing.h"
#include "host/ResultSummary.h"
#include "host/Scene.h"
#include "host/SvgWriter.h"
#include "host/VirtualDisplay.h"
#include "host/WinePrefix.h"
#include "util/CodePage.h"
#include "util/TextFile.h"

namespace kesmo::host {

using kesmo::DecodeText;
using kesmo::ForEachLine;
using kesmo::kSettingsFileName;
using kesmo::kTempFileName;
using kesmo::LoadFileHead;
using kesmo::ReplaceFileAtomically;
using kesmo::TextEncoding;
using kesmo::Utf16ToUtf8;
using kesmo::Utf8ToUtf16;

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;
// The largest command list the host reads back: far beyond any command's, and
// small enough that reading it stays within memory and time.
constexpr std::uintmax_t kMaxReturnedBytes = 64 << 20;
// How long the command gets to end, or to show a message, after a key press.
constexpr std::chrono::milliseconds kSettle(3000);

// Reads a regular file without blocking, up to the size it had when opened.
bool ReadBytes(const fs::path& path, std::string& bytes) {
  bool wholeFile = false;
  return LoadFileHead(Utf8ToUtf16(path.string()), std::numeric_limits<std::size_t>::max(), bytes,
                      wholeFile);
}

std::u16string U16(const fs::path& path) { return Utf8ToUtf16(path.string()); }

// Whether any line of the file is "hq": the command's answer that nothing is to be drawn.
bool AnyLineIsHq(const std::string& bytes) {
  TextEncoding encoding;
  const std::u16string text = DecodeText(bytes, encoding);
  bool hq = false;
  ForEachLine(text, [&](std::u16string_view line) { hq = hq || line == u"hq"; });
  return hq;
}

// The host's mark of a file that no command has rewritten: "hq" as its first line.
bool FirstLineIsHq(const std::string& bytes) {
  TextEncoding encoding;
  const std::u16string text = DecodeText(bytes, encoding);
  return text.starts_with(u"hq") && (text.size() == 2 || text[2] == u'\r' || text[2] == u'\n');
}

class HostCycle {
 public:
  HostCycle(const HostOptions& options, std::ostream& out, std::ostream& err)
      : o_(options), out_(out), err_(err) {}

  int Run() {
    // Whatever the command starts is adopted when it is orphaned, and ended with
    // the command, or with this program on a signal that ends it.
    AdoptOrphanedDescendants();
    const EndDescendantsOnSignal guard;
    if (!PrepareCommand() || !PrepareDrawing() || !PrepareOutput() || !HandOver()) return 2;
    if (!RunCommand()) return 2;
    return ReadBack();
  }

 private:
  bool Fail(const std::string& message) {
    err_ << "kesmo-host: " << message << "\n";
    return false;
  }

  // How the command is started and where the drawing goes: its executable, or
  // its batch file with the directives, the program and the folders it decides.
  bool PrepareCommand() {
    std::string error;
    const bool ready = o_.bat.empty() ? ResolveCommandLaunch(o_.command, launch_, error)
                                      : batch_.Prepare(o_, launch_, error);
    return ready || Fail(error);
  }

  bool PrepareDrawing() {
    if (o_.drawing.empty()) {
      written_ = DefaultDrawing();
      return true;
    }
    // The exchange file (where it is handed over), the settings file and the
    // host's pictures are overwritten in a run: the drawing may be none of them.
    // A program that cmd looks up on its path is known by its folder alone.
    std::error_code ec;
    const fs::path program =
        launch_.program.empty() ? launch_.commandDir / kSettingsFileName : launch_.program;
    const std::string clash =
        DrawingOverwrittenBy(o_.drawing, launch_.exchange, program, fs::absolute(o_.outDir, ec));
    if (!clash.empty()) return Fail(clash);
    return ReadBytes(o_.drawing, written_) || Fail("cannot read the drawing " + o_.drawing);
  }

  bool PrepareOutput() {
    std::error_code ec;
    outDir_ = fs::absolute(o_.outDir, ec).lexically_normal();
    if (!ec) fs::create_directories(outDir_, ec);
    if (!fs::is_directory(outDir_, ec)) return Fail("cannot create the folder " + o_.outDir);
    const std::string clash =
        o_.result.empty() ? ""
                          : ResultClash(o_.result, {{"the drawing", o_.drawing},
                                                    {"the batch file", o_.bat},
                                                    {"the settings", o_.settings},
                                                    {"the exchange file", launch_.exchange},
                                                    {"the command's settings file",
                                                     launch_.commandDir / kSettingsFileName}});
    return clash.empty() ||
           Fail("--result " + o_.result + " is " + clash + ", which the host never overwrites");
  }

  // The drawing goes beside the command as JWC_TEMP.TXT, the settings (when given) as
  // Quelt.dat; the originals stay as they are.
  bool HandOver() {
    if (!o_.settings.empty()) {
      std::string settings;
      if (!ReadBytes(o_.settings, settings)) return Fail("cannot read the settings " + o_.settings);
      const fs::path target = launch_.commandDir / kSettingsFileName;
      if (!ReplaceFileAtomically(U16(target), settings))
        return Fail("cannot write " + target.string());
    }
    // For a batch file the host creates the exchange file: a link left there is replaced.
    if (!(launch_.throughBatch ? WriteHandOverFile(launch_.exchange, written_)
                               : ReplaceFileAtomically(U16(launch_.exchange), written_)))
      return Fail("cannot write " + launch_.exchange.string());
    drawing_.OpenTempFile(U16(launch_.exchange));
    drawingPoints_ = drawing_.IPoints;
    return !launch_.throughBatch || HandOverAsTheHost();
  }

  // The drawing, read, is written again as the host writes it for the batch file;
  // the host shows its prompts with their points, which become the drawing's.
  bool HandOverAsTheHost() {
    written_ = batch_.HostForm(drawing_);
    if (!WriteHandOverFile(launch_.exchange, written_))
      return Fail("cannot write " + launch_.exchange.string());
    batch_.Show(out_);
    batch_.IndicatePoints(drawing_);
    handed_.OpenTempFile(U16(launch_.exchange));
    // What was handed over in paper units is compared and drawn in drawing units.
    if (batch_.InPaperUnits()) PaperToDrawingUnits(handed_, drawing_);
    return true;
  }

  bool RunCommand() {
    const char* env = std::getenv("DISPLAY");
    std::string display = env ? env : "";
    VirtualDisplay xvfb;
    SpawnOptions spawn;
    spawn.ownProcessGroup = true;
    std::string error;
    if (o_.answer != DialogAnswer::Person && !DialogToolsPresent(error))
      return Fail("answering the dialog needs " + error + " on the PATH");
    if (display.empty()) {
      if (o_.answer == DialogAnswer::Person)
        return Fail("no display: set DISPLAY, or answer the dialog with --confirm or --cancel");
      if (!xvfb.Start(error)) return Fail(error);
      display = xvfb.Name();
      spawn.extraEnv.push_back("DISPLAY=" + display);
    }
    spawn.workDir = launch_.workDir.string();
    spawn.extraEnv.insert(spawn.extraEnv.end(), launch_.env.begin(), launch_.env.end());
    const bool succeeded =
        (!launch_.underWine || MakeWineReady(display, spawn)) && StartAndWait(spawn, display);
    // Nothing that the command started may outlive it and write its exchange file
    // after the host has read it.
    EndDescendants(xvfb.Pid());
    return succeeded;
  }

  // Wine set up as a Japanese Windows before the command's time starts; its
  // environment goes to the command.
  bool MakeWineReady(const std::string& display, SpawnOptions& spawn) {
    std::vector<std::string> env;
    std::string error;
    if (!PrepareWine(display, out_, env, error)) return Fail(error);
    spawn.extraEnv.insert(spawn.extraEnv.end(), env.begin(), env.end());
    return true;
  }

  // Runs the command to its end, answering its dialog unless a person does; true
  // when it ended in time with exit code 0 (under Wine, whatever cmd's exit code).
  bool StartAndWait(const SpawnOptions& spawn, const std::string& display) {
    std::string error;
    ChildProcess command;
    const std::vector<std::string>& argv = launch_.argv;
    if (!command.Start(argv, spawn, error))
      return Fail("cannot start " + argv[0] + " (" + error + ")");
    deadline_ = Clock::now() + std::chrono::seconds(o_.timeoutSeconds);
    if (o_.answer != DialogAnswer::Person && !AnswerDialog(command, display)) return false;
    if (!command.WaitFor(Left())) {
      command.Stop();
      return Fail("the command did not end within " + std::to_string(o_.timeoutSeconds) +
                  " s and was killed; nothing was drawn and the drawing is unchanged");
    }
    if (launch_.throughBatch && !WaitForGroupEnd(command.Pid(), deadline_)) {
      kill(-command.Pid(), SIGKILL);
      WaitForGroupEnd(command.Pid(), Clock::now() + std::chrono::seconds(5));
      return Fail("a process that the batch file started did not end within " +
                  std::to_string(o_.timeoutSeconds) + " s and was killed; nothing was drawn");
    }
    if (command.ExitCode() == 0) return true;
    if (!launch_.underWine) return Fail("the command failed (" + EndText(command) + ")");
    cmdEnd_ = " (cmd ended with " + EndText(command) + ")";
    return true;
  }

  // Answers the dialog as a user would: its picture is taken, then Enter or Escape is
  // pressed. A message that the command shows after Enter (a failed check, or a
  // length of zero) is photographed and acknowledged; a dialog still open after
  // that is cancelled.
  bool AnswerDialog(ChildProcess& command, const std::string& display) {
    const std::string dialog = WaitForWindow(command, display, Left());
    if (dialog.empty()) return true;  // the command ended, or the time limit will tell
    if (!Photograph(display, dialog, "dialog.png", dialogPicture_) ||
        !Press(display, dialog, o_.answer == DialogAnswer::Confirm ? "Return" : "Escape"))
      return false;
    if (o_.answer == DialogAnswer::Cancel) return true;
    // Either the command ends (no window is found) or it shows a message.
    const std::string message = WaitForWindow(command, display, std::min(Left(), kSettle), dialog);
    if (message.empty()) return true;
    if (!Photograph(display, message, "message.png", messagePicture_) ||
        !Press(display, message, "Return"))
      return false;
    if (!command.WaitFor(std::min(Left(), kSettle))) Press(display, dialog, "Escape");
    return true;
  }

  // What is left of the command's time limit.
  std::chrono::milliseconds Left() const {
    return std::max(
        std::chrono::milliseconds(0),
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now()));
  }

  bool Photograph(const std::string& display, const std::string& window, const char* name,
                  fs::path& saved) {
    // Give the window a moment to paint before its picture is taken.
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    const fs::path picture = outDir_ / name, made = pictures_.MadeAt(picture);
    if (made.empty() || !SaveWindowImage(display, window, made.string()))
      return Fail("cannot save a picture of the dialog");
    if (!pictures_.Place(made, picture)) return Fail("cannot write " + picture.string());
    saved = picture;
    return true;
  }

  bool Press(const std::string& display, const std::string& window, const char* key) {
    return PressKey(display, window, key) || Fail("cannot press a key at the dialog");
  }

  int ReadBack() {
    std::error_code ec;
    const fs::path& exchange = launch_.exchange;
    const std::uintmax_t size = fs::file_size(exchange, ec);
    if (!ec && size > kMaxReturnedBytes) {
      Fail("the command returned " + std::to_string(size) + " bytes, more than the " +
           std::to_string(kMaxReturnedBytes >> 20) + " MiB the host reads; nothing drawn");
      return 2;
    }
    std::string returned;
    if (!ReadBytes(exchange, returned)) {
      Fail("the command left no " + exchange.string());
      return 2;
    }
    TJGdata commands;
    if (launch_.throughBatch && FirstLineIsHq(returned)) {
      out_ << "not executed: JWC_TEMP.TXT still starts with hq"
           << (returned == written_ ? " as the host wrote it" : "") << cmdEnd_
           << "; nothing drawn\n";
      return Finish(commands, Leave(commands, false));
    }
    if (returned == written_) {
      out_ << "cancelled: the command left JWC_TEMP.TXT as the host wrote it; nothing drawn\n";
      return Finish(commands, Leave(commands, false));
    }
    commands.OpenTempFile(U16(exchange));
    // A command list that holds "bz" is in paper units (a batch file's command
    // may answer so, whether or not the host wrote in paper units).
    if (launch_.throughBatch && commands.Zusun) PaperToDrawingUnits(commands, drawing_);
    // A file of "hq" and no entity asks for no change; anything else replaces
    // what the host handed over.
    const bool hq = commands.EntN == 0 && AnyLineIsHq(returned);
    const DrawingLeft left = Leave(commands, !hq);
    if (commands.EntN == 0) {
      out_ << (hq ? "hq: the command asked for nothing to be drawn\n"
                  : "nothing drawn: the command returned no entity\n");
      if (left.erased.empty()) return Finish(commands, left);
    }
    const fs::path svg = outDir_ / "result.svg", png = outDir_ / "result.png";
    const Scene scene =
        !launch_.throughBatch
            ? BuildScene(drawing_, commands)
            : BuildScene(drawing_, commands, {&drawing_, left.untouched, &handed_, left.erased});
    if (!WritePicture(svg, WriteSvg(scene))) {
      Fail("cannot write " + svg.string());
      return 2;
    }
    std::string error;
    const fs::path made = pictures_.MadeAt(png);
    if (made.empty()) error = "no folder for it";
    if (made.empty() ||
        !ConvertSvgToPng(svg.string(), made.string(), std::chrono::seconds(60), error)) {
      Fail("cannot turn " + svg.string() + " into PNG: " + error);
      return 2;
    }
    if (!pictures_.Place(made, png)) {
      Fail("cannot write " + png.string());
      return 2;
    }
    if (commands.EntN > 0) out_ << "drawn: " << DrawnSummary(commands) << "\n";
    if (!hq && launch_.throughBatch && batch_.ErasesSelection())
      out_ << "erased and not sent back: " << KindsSummary(handed_, left.erased) << "\n";
    out_ << NotDrawnSummary(scene);
    const std::u16string value = MeasuredValue(commands);
    if (!value.empty()) out_ << "measured value: " << Utf16ToUtf8(value) << "\n";
    out_ << "result.svg: " << svg.string() << "\n";
    out_ << "result.png: " << png.string() << "\n";
    return Finish(commands, left);
  }

  // What the host leaves of its drawing: with a batch file that hands over a
  // selection to replace, the selection is erased when the command changed
  // anything; otherwise every entity stays.
  DrawingLeft Leave(const TJGdata& commands, bool changed) const {
    const bool erases = changed && launch_.throughBatch && batch_.ErasesSelection();
    return LeaveDrawing(drawing_, erases ? batch_.Selection().entities : std::vector<std::size_t>{},
                        handed_, commands);
  }

  // The end of every cycle that completed: the drawing as the host leaves it goes
  // to --result, and the dialog's pictures are named.
  int Finish(TJGdata& commands, const DrawingLeft& left) {
    if (!o_.result.empty()) {
      if (!ReplaceFileAtomically(U16(o_.result), WriteDrawingFile(drawing_, drawingPoints_,
                                                                  left.untouched, commands))) {
        Fail("cannot write " + o_.result);
        return 2;
      }
      out_ << "result: " << o_.result << "\n";
    }
    PrintDialogPicture();
    return 0;
  }

  void PrintDialogPicture() {
    if (!dialogPicture_.empty()) out_ << "dialog.png: " << dialogPicture_.string() << "\n";
    if (!messagePicture_.empty())
      out_ << "the command showed a message: " << messagePicture_.string() << "\n";
  }

  const HostOptions& o_;
  std::ostream& out_;
  std::ostream& err_;
  CommandLaunch launch_;
  fs::path outDir_, dialogPicture_, messagePicture_;
  std::string written_;
  std::string cmdEnd_;  // how cmd ended under Wine, when not with exit code 0
  TJGdata drawing_;
  TJGdata handed_;  // the exchange file as the host wrote it for the batch file, read
  std::vector<TJwwIndPoint> drawingPoints_;  // the drawing's own, before the hand-over
  BatchHandOver batch_;
  PictureStage pictures_;
  Clock::time_point deadline_;
};

}  // namespace

int RunHost(const HostOptions& options, std::ostream& out, std::ostream& err) {
  return HostCycle(options, out, err).Run();
}

}  // namespace kesmo::host
