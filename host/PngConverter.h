#pragma once
// Turns the host's SVG picture into PNG with rsvg-convert.
#include <chrono>
#include <string>

namespace kesmo::host {

// False with a reason that tells what went wrong: the converter could not be
// started, did not end in time (and was killed), or failed.
bool ConvertSvgToPng(const std::string& svg, const std::string& png,
                     std::chrono::milliseconds timeout, std::string& error);

}  // namespace kesmo::host
