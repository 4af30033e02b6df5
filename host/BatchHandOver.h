#pragma once
// The host's part before it starts a command through its batch file: the
// directives read, the points matched to the prompts, the program and folders
// chosen, and the exchange file's content in the host's forms.
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "host/BatchDirectives.h"
#include "host/CommandLaunch.h"
#include "host/HostForm.h"
#include "host/HostOptions.h"
#include "host/RangeSelection.h"
#include "host/TemporaryFolder.h"

class TJGdata;

namespace kesmo::host {

class BatchHandOver {
 public:
  BatchHandOver() = default;
  BatchHandOver(const BatchHandOver&) = delete;
  BatchHandOver& operator=(const BatchHandOver&) = delete;
  ~BatchHandOver();

  // Reads options.bat, checks the points, the menu item and the options against
  // its prompts, and describes how the batch file is started (launch). A batch
  // file for Windows needs Wine. False with a one-line reason.
  bool Prepare(const HostOptions& options, CommandLaunch& launch, std::string& error);

  // The exchange file's bytes in the host's forms, for the drawing read into the
  // model and the points given.
  // The selection (by --range, when given) is kept for Selection().
  std::string HostForm(TJGdata& drawing);

  // Shows the title, the menu item, the answers, the selection message and each
  // prompt with its point, as the host shows them.
  void Show(std::ostream& out) const;

  // The drawing's indicated points become the points given, by their prompts'
  // numbers; the others are cleared.
  void IndicatePoints(TJGdata& drawing) const;

  // What HostForm handed over, and whether the host erases it to draw what the
  // command returns.
  const HostSelection& Selection() const { return selection_; }
  bool ErasesSelection() const { return kesmo::host::ErasesSelection(batch_.selection); }
  // "#bz": what HostForm wrote is in paper units.
  bool InPaperUnits() const { return batch_.paperUnits; }

 private:
  // The batch file's arguments: the menu item chosen, then the options' answers.
  bool Answers(const HostOptions& o, std::vector<std::string>& arguments, std::string& error) const;
  // One --point per prompt, and for "#N#" up to N: false with a one-line reason.
  bool PointsFit(const HostOptions& o, std::string& error) const;

  BatchFile batch_;
  std::vector<HostPoint> points_;
  std::optional<SelectionRange> range_;  // --range, when given
  HostSelection selection_;
  int menu_ = 0;
  std::vector<std::string> options_;
  TemporaryFolder ownHostDir_;  // the host's folder when neither #cd nor --host-dir gives one
};

}  // namespace kesmo::host
