#pragma once
// The host's part before it starts a command through its batch file: the
// directives read, the points matched to the prompts, the program and folders
// chosen, and the exchange file written in the host's forms.
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "host/BatchDirectives.h"
#include "host/BatchLaunch.h"
#include "host/HostOptions.h"
#include "host/RangeSelection.h"
#include "host/TemporaryFolder.h"

class TJGdata;

class BatchHandOver {
 public:
  BatchHandOver() = default;
  BatchHandOver(const BatchHandOver&) = delete;
  BatchHandOver& operator=(const BatchHandOver&) = delete;
  ~BatchHandOver();

  // Reads options.bat and checks the points, the menu item and the options
  // against its prompts. False with a one-line reason.
  bool Prepare(const HostOptions& options, std::string& error);

  // Writes the exchange file for the drawing (read into the model) and shows the
  // title, the selection message and each prompt with its point on out, as the
  // host shows them. The drawing's indicated points become the points given.
  // False with a one-line reason.
  bool Write(const HostOptions& options, TJGdata& drawing, std::string& written, std::ostream& out,
             std::string& error);

  const BatchLaunch& Launch() const { return launch_; }
  // What Write handed over, and whether the host erases it to draw what the
  // command returns.
  const HostSelection& Selection() const { return selection_; }
  bool ErasesSelection() const { return ::ErasesSelection(batch_.selection); }
  // Where the exchange file goes: the batch file's folder with #cd, else the host's.
  const std::filesystem::path& Exchange() const { return exchange_; }

 private:
  // The batch file's arguments: the menu item chosen, then the options' answers.
  bool Answers(const HostOptions& o, std::vector<std::string>& arguments, std::string& error) const;
  // One --point per prompt, and for "#N#" up to N: false with a one-line reason.
  bool PointsFit(const HostOptions& o, std::string& error) const;

  BatchFile batch_;
  BatchLaunch launch_;
  HostSelection selection_;
  std::filesystem::path exchange_;
  TemporaryFolder ownHostDir_;  // the host's folder when neither #cd nor --host-dir gives one
};
