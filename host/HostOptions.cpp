/*
 * Turns the program's arguments into a HostOptions, and holds the usage and version texts.
 * ParseHostArgs settles help and version as a first argument, then takes the action and walks the
 * options once from left to right. Rules about combinations wait until the walk is over, since
 * options may come in any order. A false return comes with a reason in error, and options may then
 * be partly filled. Files are not looked at here, only the text of the arguments.
 */
#include "host/HostOptions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "KesmoVersion.h"

namespace kesmo::host {

// The default of 300 seconds stands here as text and in HostOptions as a value, so the two have to
// be changed together.
const char kHostUsage[] =
    "usage: kesmo-host run [--command PATH | --bat FILE [--point X,Y]... [--menu N]\n"
    "                                 [--option TEXT]... [--range X1,Y1,X2,Y2]\n"
    "                                 [--host-dir DIR]]\n"
    "                      [--drawing FILE] [--settings FILE] [--out DIR] [--result FILE]\n"
    "                      [--confirm | --cancel] [--timeout SECONDS]\n"
    "       kesmo-host check --bat FILE [--menu N]\n"
    "\n"
    "Copies the drawing (an exchange file) as JWC_TEMP.TXT beside the command, starts\n"
    "the command, waits for it and draws what it returned to DIR/result.svg and\n"
    "DIR/result.png.\n"
    "  --command PATH   the command's executable (default: kesmo beside kesmo-host)\n"
    "  --bat FILE       run the command through its batch file as the host does: its\n"
    "                   directives decide what JWC_TEMP.TXT holds and where it goes\n"
    "  --point X,Y      the answer to the batch file's next point prompt, in order\n"
    "  --menu N         the item chosen in the batch file's menu (#hm), from 1\n"
    "  --option TEXT    the answer to its next text or file prompt (#c, #f), in order\n"
    "  --range X1,Y1,X2,Y2  the range dragged for the batch file's #h1, #h2 or #h3:\n"
    "                   what lies in it is handed over (default: the whole drawing)\n"
    "  --host-dir DIR   the host's own folder, where JWC_TEMP.TXT goes for a batch file\n"
    "                   without #cd (default: a temporary folder)\n"
    "  --drawing FILE   the drawing to hand over (default: the built-in sample)\n"
    "  --settings FILE  copy FILE as Quelt.dat beside the command before it starts, so\n"
    "                   the dialog opens with those entries (replaces the one there)\n"
    "  --out DIR        where the pictures go (default: the current folder)\n"
    "  --result FILE    write the drawing as the host leaves it, as an exchange file\n"
    "  --confirm        press Enter at the dialog, as a user would (under Xvfb when\n"
    "                   there is no display); the dialog is saved as DIR/dialog.png\n"
    "  --cancel         press Escape at the dialog instead\n"
    "  --timeout SECONDS  kill the command when it has not ended by then (default 300)\n"
    "\n"
    "check reads the batch file's directives as run --bat does (of the branch of menu\n"
    "item N, if given) and prints them, one a line, and the lines that cmd runs; what\n"
    "run would refuse is one line on the error output and exit code 2.\n";

namespace {

bool ParseNumber(std::string_view text, double& value) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must fill the whole text, so 1.5x fails, as do a leading blank and a plus sign.
  // from_chars also reads inf and nan, which isfinite turns away.
  return ec == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

bool ParsePoint(const std::string& text, std::pair<double, double>& point) {
  // Splits at the first comma; in 1,2,3 the second part is 2,3, which is no number, so a third
  // value is refused.
  const std::size_t comma = text.find(',');
  return comma != std::string::npos &&
         ParseNumber(std::string_view(text).substr(0, comma), point.first) &&
         ParseNumber(std::string_view(text).substr(comma + 1), point.second);
}

// "X1,Y1,X2,Y2": four numbers.
bool ParseRange(const std::string& text, std::array<double, 4>& range) {
  std::string_view rest(text);
  for (std::size_t i = 0; i < range.size(); ++i) {
    // The last number takes all that remains, so a fifth value makes it unreadable: 1,2,3,4,5 ends
    // with 4,5.
    const std::size_t comma = i + 1 < range.size() ? rest.find(',') : rest.size();
    if (comma == std::string_view::npos || !ParseNumber(rest.substr(0, comma), range[i]))
      return false;
    // After the last number comma + 1 is one more than the length, and remove_prefix must not go
    // past the end.
    rest.remove_prefix(std::min(comma + 1, rest.size()));
  }
  return true;
}

bool ParseWhole(std::string_view text, int low, int high, int& value) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Empty text and a number too large for int fail through ec. A number outside the limits is
  // refused too, but value already holds it, so callers must use the result.
  return ec == std::errc() && end == text.data() + text.size() && value >= low && value <= high;
}

// "check" takes a batch file and, optionally, the menu item whose branch applies.
bool CheckOnlyBatch(const std::vector<std::string>& args, const HostOptions& options,
                    std::string& error) {
  // Starts behind the action. The first pass has already made sure that each option here has its
  // value.
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--bat" || args[i] == "--menu") {
      // Steps over the value, so that a batch file named like an option is not judged as one.
      ++i;
    } else if (args[i] != "--help" && args[i] != "-h") {
      error = "check takes only --bat and --menu, not " + args[i];
      return false;
    }
  }
  if (options.bat.empty()) error = "check needs --bat";
  return !options.bat.empty();
}

}  // namespace

// The three literals are joined at compile time, so KESMO_VERSION_TEXT must be a string literal.
const char kHostVersion[] = "kesmo-host " KESMO_VERSION_TEXT "\n";

bool ParseHostArgs(const std::vector<std::string>& args, HostOptions& options, std::string& error) {
  // Starts from the defaults, so nothing from an earlier call remains.
  options = HostOptions{};
  if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
    options.help = true;
    return true;
  }
  // Known only as the first argument; after run or check it is an unknown option.
  if (!args.empty() && args[0] == "--version") {
    options.version = true;
    return true;
  }
  if (args.empty() || (args[0] != "run" && args[0] != "check")) {
    error = args.empty() ? "no action given" : "unknown action " + args[0];
    return false;
  }
  options.check = args[0] == "check";
  // Set by either option that answers the dialog, so a repeated --confirm is refused just as a mix
  // of the two is.
  bool answered = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      options.help = true;
    } else if (a == "--confirm" || a == "--cancel") {
      if (answered) {
        error = "give only one of --confirm and --cancel";
        return false;
      }
      answered = true;
      options.answer = a == "--confirm" ? DialogAnswer::Confirm : DialogAnswer::Cancel;
    } else if (a == "--command" || a == "--drawing" || a == "--out" || a == "--timeout" ||
               a == "--settings" || a == "--bat" || a == "--point" || a == "--host-dir" ||
               a == "--menu" || a == "--option" || a == "--range" || a == "--result") {
      // An option's answer may be empty, as a user may confirm an empty field.
      if (i + 1 >= args.size() || (args[i + 1].empty() && a != "--option")) {
        // An empty value is refused because most text fields of HostOptions use empty to mean that
        // the option was not given.
        error = a + " needs a value";
        return false;
      }
      // Takes the next argument whatever it looks like: --out --confirm names a folder called
      // --confirm and presses no key.
      const std::string& value = args[++i];
      // A single-valued option given twice keeps its last value, while --point and --option add to
      // their lists in the order given.
      if (a == "--command") options.command = value;
      if (a == "--bat") options.bat = value;
      if (a == "--host-dir") options.hostDir = value;
      if (a == "--point") {
        std::pair<double, double> point;
        if (!ParsePoint(value, point)) {
          error = "--point needs X,Y (two numbers), not " + value;
          return false;
        }
        options.points.push_back(point);
      }
      if (a == "--option") options.options.push_back(value);
      if (a == "--range") {
        // Parsed into a local array, so options.range stays unset when the text is not a range.
        std::array<double, 4> range{};
        if (!ParseRange(value, range)) {
          error = "--range needs X1,Y1,X2,Y2 (four numbers), not " + value;
          return false;
        }
        options.range = range;
      }
      if (a == "--result") options.result = value;
      // The lowest item is 1, which leaves 0 free to mean that no item was chosen; the check for
      // --bat below relies on it.
      if (a == "--menu" && !ParseWhole(value, 1, 99, options.menu)) {
        error = "--menu needs the number of a menu item, from 1 to 99";
        return false;
      }
      if (a == "--drawing") options.drawing = value;
      if (a == "--settings") options.settings = value;
      if (a == "--out") options.outDir = value;
      if (a == "--timeout") {
        int seconds = 0;
        // 86400 seconds are 24 hours. The local variable keeps the default in place when the text
        // is refused.
        if (!ParseWhole(value, 1, 86400, seconds)) {
          error = "--timeout needs a whole number of seconds from 1 to 86400";
          return false;
        }
        options.timeoutSeconds = seconds;
      }
    } else {
      error = "unknown option " + a;
      return false;
    }
  }
  // The raw arguments are passed along because the fields cannot show what was given: --timeout
  // 300 looks the same as the default. The rules below apply to run alone.
  if (options.check) return CheckOnlyBatch(args, options, error);
  if (!options.bat.empty() && !options.command.empty()) {
    error = "give only one of --command and --bat";
    return false;
  }
  if (options.bat.empty()) {
    // Names the first option in this fixed order, not the first one typed: with --range and
    // --point both given, the message names --point.
    const char* needs = !options.points.empty()    ? "--point"
                        : options.menu != 0        ? "--menu"
                        : !options.options.empty() ? "--option"
                        : !options.hostDir.empty() ? "--host-dir"
                        : options.range            ? "--range"
                                                   : nullptr;
    if (needs != nullptr) {
      error = std::string(needs) + " needs --bat";
      return false;
    }
  }
  return true;
}

}  // namespace kesmo::host
