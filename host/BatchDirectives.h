#pragma once
// The head of an external command's batch file, read as the host reads it: line 1
// is the title shown in the host's file chooser; a '#' within the first 10 bytes of
// a later REM line starts a directive; "#e" ends the directives. What kesmo-host
// cannot play is refused with the directive and its line, never skipped.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kesmo::host {

// One point the host asks for: "#N" and an optional suffix ("-" a temporary line,
// "ln" a point on a line, "ci" on a circle, "ch" on a text), then the prompt.
// "#N#" asks for points one after another, numbered from "from" up to N at most;
// "#hp" asks for the selection's reference point, point 0.
struct BatchPrompt {
  int number = 0;      // 0..99; for "#N#" the last number
  std::string suffix;  // "", "-", "ln", "ci", "ch" or "#"
  std::u16string text;
  int line = 0;            // 1-based line of the batch file
  int from = 0;            // the first number: number itself, except for "#N#"
  bool reference = false;  // "#hp"
};

// What the "#h" directive asks to be handed over with the points.
enum class BatchSelection {
  Absent,          // no "#h" directive: no range and no entities
  Nothing,         // #h0
  Inside,          // #h1: entities inside the range
  InsideCrossing,  // #h2: inside and crossing it
  TextsOnly,       // #h3
  Readable,        // #h4: no range, every readable entity
};

// "#hm": the menu the host shows before anything else. The item chosen (1-based)
// is passed to the batch file as its first argument, %1, and decides which
// "#:N" branch of directives (each closed by its own "#e") applies.
// A title written straight after "#hm", with no blank, runs up to the first '|'.
struct BatchMenu {
  std::u16string title;
  std::vector<std::u16string> items;  // the texts between '|'
  int line = 0;
};

// "#c" (a text typed in) or "#f" (a file name): the answer is passed to the batch
// file as its next argument, after the menu item.
struct BatchOption {
  char kind = 'c';
  std::u16string text;
  int line = 0;
};

// "#g0" / "#g1", written right after "#h": the selection limited to the current
// layer group, or taken across all layer groups.
enum class BatchGroupScope { Unset, CurrentGroup, AllGroups };

// "#ht1".."#ht4" and "#ht10".."#ht40": kinds of handed-over entities that the host
// keeps (neither erases nor writes into the exchange file).
struct BatchKeep {
  bool blocks = false;
  bool curves = false;
  bool dimensions = false;
  bool solids = false;
};

struct BatchFile {
  std::u16string title;
  bool utf8 = false;  // it starts with the UTF-8 byte-order mark: the exchange file is UTF-8 too
  bool inBatchFolder = false;  // #cd
  bool drawingPath = false;    // #hf
  bool sheetSize = false;      // #zs
  bool layerTable = false;     // #gn: the layer groups' and layers' states and names
  bool entityBits = false;     // #zz: the attribute bits z1 to z5 of the entities
  bool lineWidths = false;     // #zw
  bool textBase = false;       // #zc: the texts' reference points (cc)
  bool shadow = false;         // #zk: the shadow conditions
  bool paperUnits = false;     // #bz: coordinates and lengths in paper millimetres
  bool ended = false;          // #e closed the directives
  BatchSelection selection = BatchSelection::Absent;
  BatchGroupScope groupScope = BatchGroupScope::Unset;
  BatchKeep keep;
  std::u16string selectionMessage;  // #hc
  std::vector<BatchPrompt> prompts;
  std::optional<BatchMenu> menu;
  std::vector<BatchOption> options;
  // The lines that cmd would run (not empty, not REM, no label), decoded, with their line numbers.
  std::vector<std::pair<int, std::u16string>> commands;
};

// The directives that only switch on records of the exchange file, each one flag
// of BatchFile (the name without its '#'), in the order `check` lists them.
struct BatchRecordDirective {
  const char* name;
  bool BatchFile::*flag;
};
inline constexpr BatchRecordDirective kRecordDirectives[] = {
    {"zs", &BatchFile::sheetSize},  {"gn", &BatchFile::layerTable}, {"zz", &BatchFile::entityBits},
    {"zw", &BatchFile::lineWidths}, {"zc", &BatchFile::textBase},   {"zk", &BatchFile::shadow},
    {"bz", &BatchFile::paperUnits}};

// Reads the batch file's bytes; of a menu's branches only that of menuItem (1-based,
// 0 for none) applies, the others are checked alone. False with one line naming the
// line and the directive when the host's directives are not all ones kesmo-host
// can play.
bool ParseBatchFile(std::string_view bytes, BatchFile& batch, std::string& error, int menuItem = 0);

}  // namespace kesmo::host
