#pragma once
// One host cycle: hand the drawing to the command, let the dialog be answered,
// read the returned command list and draw it.
#include <ostream>

#include "host/HostOptions.h"

namespace kesmo::host {

// Returns the process exit code: 0 when the cycle completed (drawn, cancelled or
// nothing to draw), 2 on a failure, reported as one line on err.
int RunHost(const HostOptions& options, std::ostream& out, std::ostream& err);

}  // namespace kesmo::host
