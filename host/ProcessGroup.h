#pragma once
// The processes of a process group: a command started through a batch file (or
// through cmd under Wine) runs as a tree of processes in the group that its
// first process leads.
#include <sys/types.h>

#include <chrono>
#include <vector>

namespace kesmo::host {

// The processes whose process group is group, from /proc.
std::vector<pid_t> GroupMembers(pid_t group);

// Waits until no process of group is left, reaping those that are this program's
// children. False when some are still running at the deadline.
bool WaitForGroupEnd(pid_t group, std::chrono::steady_clock::time_point deadline);

}  // namespace kesmo::host
