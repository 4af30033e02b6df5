/*
 * Finds the live processes of a group by reading /proc, and waits for a group to end by probing it
 * with signal 0. The two functions are independent and keep no state.
 */
#include "host/ProcessGroup.h"

#include <signal.h>
#include <sys/wait.h>

#include <cerrno>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace kesmo::host {

std::vector<pid_t> GroupMembers(pid_t group) {
  std::vector<pid_t> members;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", ec)) {
    const std::string name = entry.path().filename().string();
    pid_t pid = 0;
    const auto [end, err] = std::from_chars(name.data(), name.data() + name.size(), pid);
    if (err != std::errc() || end != name.data() + name.size()) continue;
    std::ifstream in(entry.path() / "stat");
    std::string stat;
    std::getline(in, stat);
    // After the name in parentheses: state, parent, process group.
    const std::size_t close = stat.rfind(')');
    // The name may itself hold a parenthesis, hence the search from the end. None is found when
    // the process ended before its stat was read.
    if (close == std::string::npos) continue;
    char state = 0;
    long parent = 0, pgrp = 0;
    std::istringstream fields(stat.substr(close + 1));
    if (fields >> state >> parent >> pgrp && pgrp == group && state != 'Z') members.push_back(pid);
  }
  return members;
}

bool WaitForGroupEnd(pid_t group, std::chrono::steady_clock::time_point deadline) {
  for (;;) {
    // Reaping comes before the probe: an ended child that is not yet reaped still counts as a
    // group member, so the probe would keep succeeding until the deadline.
    while (waitpid(-group, nullptr, WNOHANG) > 0) {
    }
    if (kill(-group, 0) != 0 && errno == ESRCH) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

}  // namespace kesmo::host
