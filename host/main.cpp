// kesmo-host: the stand-in host that runs the command on a drawing and draws its result.
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "host/BatchCheck.h"
#include "host/HostOptions.h"
#include "host/HostRun.h"

using kesmo::host::CheckBatchFile;
using kesmo::host::HostOptions;
using kesmo::host::kHostUsage;
using kesmo::host::kHostVersion;
using kesmo::host::ParseHostArgs;
using kesmo::host::RunHost;

namespace {

int Host(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  HostOptions options;
  std::string error;
  if (!ParseHostArgs(args, options, error)) {
    std::cerr << "kesmo-host: " << error << " (see kesmo-host --help)\n";
    return 1;
  }
  if (options.help) {
    std::cout << kHostUsage;
    return 0;
  }
  if (options.version) {
    std::cout << kHostVersion;
    return 0;
  }
  if (options.check) return CheckBatchFile(options, std::cout, std::cerr);
  return RunHost(options, std::cout, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
  // A drawing or a command list too large for the memory is a failure like any
  // other: one line and exit code 2, not an abort.
  try {
    return Host(argc, argv);
  } catch (const std::bad_alloc&) {
    std::cerr << "kesmo-host: out of memory\n";
    return 2;
  }
}
