#pragma once
// The host's part before it starts a command through its batch file: the
// directives read, the points matched to the prompts, the program and folders
// chosen, and the exchange file's content in the host's forms.
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "host/BatchDirectives.h"
#include "host/CommandLaunch.h"
#include "host/HostForm.h"
#include "host/HostOptions.h"

class TJGdata;

class BatchHandOver {
 public:
  BatchHandOver() = default;
  BatchHandOver(const BatchHandOver&) = delete;
  BatchHandOver& operator=(const BatchHandOver&) = delete;
  ~BatchHandOver();  // removes the host's temporary folder

  // Reads options.bat, checks the points, the menu item and the options against
  // its prompts, and describes how the batch file is started (launch). A batch
  // file for Windows needs Wine. False with a one-line reason.
  bool Prepare(const HostOptions& options, CommandLaunch& launch, std::string& error);

  // The exchange file's bytes in the host's forms, for the drawing read into the
  // model and the points given.
  std::string HostForm(TJGdata& drawing) const;

  // Shows the title, the menu item, the answers, the selection message and each
  // prompt with its point, as the host shows them.
  void Show(std::ostream& out) const;

  // The drawing's indicated points become the points given, by their prompts'
  // numbers; the others are cleared.
  void IndicatePoints(TJGdata& drawing) const;

 private:
  // The batch file's arguments: the menu item chosen, then the options' answers.
  bool Answers(const HostOptions& o, std::vector<std::string>& arguments, std::string& error) const;

  BatchFile batch_;
  std::vector<HostPoint> points_;
  int menu_ = 0;
  std::vector<std::string> options_;
  std::filesystem::path ownHostDir_;
};
