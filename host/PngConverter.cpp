/*
 * Runs rsvg-convert as a child process and turns each way it can fail into a reason for the
 * caller. The order is start, wait, then read the exit code; error is written only on failure.
 */
#include "host/PngConverter.h"

#include "host/ChildProcess.h"

namespace kesmo::host {

bool ConvertSvgToPng(const std::string& svg, const std::string& png,
                     std::chrono::milliseconds timeout, std::string& error) {
  constexpr const char* kConverter = "rsvg-convert";
  ChildProcess converter;
  SpawnOptions options;
  options.quietStderr = true;
  std::string reason;
  if (!converter.Start({kConverter, "-o", png, svg}, options, reason)) {
    error = std::string("cannot start ") + kConverter + " (" + reason + "; is it installed?)";
    return false;
  }
  if (!converter.WaitFor(timeout)) {
    converter.Stop();
    // The cast drops fractions of a second, so a timeout of 2500 ms is reported as 2 s.
    error = std::string(kConverter) + " did not end within " +
            std::to_string(std::chrono::duration_cast<std::chrono::seconds>(timeout).count()) +
            " s and was killed";
    return false;
  }
  if (converter.ExitCode() != 0) {
    error = std::string(kConverter) + " failed (" + EndText(converter) + ")";
    return false;
  }
  return true;
}

}  // namespace kesmo::host
