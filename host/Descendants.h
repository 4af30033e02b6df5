#pragma once
// Every process that the command starts ends with it: this process adopts the
// command's orphans (also those that left its process group or session) and ends
// them, on the way out and on a signal that would end this program.
#include <sys/types.h>

#include <csignal>
#include <vector>

namespace kesmo::host {

// Makes orphaned descendants children of this process instead of init's, so that
// EndDescendants reaches them. False where the system does not allow it.
bool AdoptOrphanedDescendants();

// Ends every child of this process but keep (-1: none) and reaps it: a request
// to end (SIGTERM) first, a kill after up to a second; the children of those
// that end are adopted and ended in turn, until none is left or a few seconds
// have passed. Uses only async-signal-safe calls, so a signal handler may call it.
void EndDescendants(pid_t keep);

// While an object lives, a signal that would end this program first ends every
// descendant (EndDescendants), then does what it did before. A signal that
// this program ignores stays ignored.
class EndDescendantsOnSignal {
 public:
  EndDescendantsOnSignal();
  ~EndDescendantsOnSignal();
  EndDescendantsOnSignal(const EndDescendantsOnSignal&) = delete;
  EndDescendantsOnSignal& operator=(const EndDescendantsOnSignal&) = delete;

 private:
  std::vector<int> installed_;
};

}  // namespace kesmo::host
