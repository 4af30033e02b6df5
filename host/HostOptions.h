#pragma once
// The command line of kesmo-host:
//   kesmo-host run [--command PATH | --bat FILE [--point X,Y]... [--menu N] [--option TEXT]...
//                                              [--range X1,Y1,X2,Y2] [--host-dir DIR]]
//                  [--drawing FILE] [--settings FILE] [--out DIR] [--result FILE]
//                  [--confirm | --cancel] [--timeout SECONDS]
//   kesmo-host check --bat FILE [--menu N]
//   kesmo-host --version
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kesmo::host {

// Who answers the dialog: a person, or the host pressing Enter or Escape.
enum class DialogAnswer { Person, Confirm, Cancel };

struct HostOptions {
  std::string command;  // empty: "kesmo" beside kesmo-host
  std::string bat;      // when given: the command is run through its batch file
  std::vector<std::pair<double, double>> points;  // answers to the batch file's prompts
  int menu = 0;                      // the item chosen in the batch file's #hm menu, from 1
  std::vector<std::string> options;  // answers to its #c and #f prompts, in order
  std::string hostDir;               // the host's own folder for a batch file without #cd
  std::optional<std::array<double, 4>> range;  // the range dragged for #h1..#h3: two corners
  std::string drawing;                         // empty: the built-in default drawing
  std::string settings;  // when given: copied as Quelt.dat beside the command first
  std::string outDir = ".";
  std::string result;  // when given: the drawing as the host leaves it is written there
  DialogAnswer answer = DialogAnswer::Person;
  int timeoutSeconds = 300;  // how long the command may run before it is killed
  bool help = false;
  bool check = false;    // only read the batch file's directives (kesmo-host check)
  bool version = false;  // print kHostVersion instead of running
};

// Parses the arguments after the program name. False with a one-line reason when
// they are not a valid command line.
bool ParseHostArgs(const std::vector<std::string>& args, HostOptions& options, std::string& error);

extern const char kHostUsage[];
// "kesmo-host <the project's version>" and a line break.
extern const char kHostVersion[];

}  // namespace kesmo::host
