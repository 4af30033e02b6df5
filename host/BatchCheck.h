#pragma once
// kesmo-host check --bat FILE: a batch file's directives as the host reads them,
// without running anything, for scripts that check a batch file they ship.
#include <ostream>

#include "host/HostOptions.h"

namespace kesmo::host {

// Reads options.bat (the branch of options.menu, if given) and prints on out the
// title, the encoding, one line per directive found in a fixed order, and the
// lines that cmd runs ("line N: TEXT"). What kesmo-host would refuse to play is
// one line on err and exit code 2; otherwise 0.
int CheckBatchFile(const HostOptions& options, std::ostream& out, std::ostream& err);

}  // namespace kesmo::host
