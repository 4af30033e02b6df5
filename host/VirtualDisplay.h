#pragma once
// A virtual X server (Xvfb) for machines without a display. It picks a free display
// number itself, so several hosts can run side by side; it keeps running (without a
// reset) while clients come and go, and ends with the object.
#include <string>

#include "host/ChildProcess.h"

namespace kesmo::host {

class VirtualDisplay {
 public:
  // False with a reason when Xvfb cannot be started or does not come up in time.
  bool Start(std::string& error);
  // The DISPLAY value, such as ":99".
  const std::string& Name() const { return name_; }
  // The server's process, -1 before it was started.
  pid_t Pid() const { return server_.Pid(); }

 private:
  ChildProcess server_;
  std::string name_;
};

}  // namespace kesmo::host
