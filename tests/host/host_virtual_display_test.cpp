#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "host/ChildProcess.h"
#include "host/VirtualDisplay.h"

using kesmo::host::ChildProcess;
using kesmo::host::RunHelper;
using kesmo::host::VirtualDisplay;

namespace {

using namespace std::chrono_literals;

std::string Xdotool(const VirtualDisplay& display, const std::vector<std::string>& args) {
  std::vector<std::string> argv = {"xdotool"};
  argv.insert(argv.end(), args.begin(), args.end());
  std::string out;
  EXPECT_TRUE(RunHelper(argv, {"DISPLAY=" + display.Name()}, 10s, out)) << args[0];
  return out;
}

// The host asks for the command's window with one short connection after
// another while the command is still starting. An X server that resets when
// its last client leaves drops a client that is connecting at that moment
// ("could not connect to display"), so the display must not reset: the pointer
// that one client moved is still there for the next, and not back at the
// centre of the screen as after a reset.
TEST(VirtualDisplay, KeepsItsStateWhenItsLastClientLeaves) {
  VirtualDisplay display;
  std::string error;
  ASSERT_TRUE(display.Start(error)) << error;
  EXPECT_EQ(display.Name().rfind(':', 0), 0u) << display.Name();
  Xdotool(display, {"mousemove", "10", "20"});
  const std::string location = Xdotool(display, {"getmouselocation", "--shell"});
  EXPECT_EQ(location.rfind("X=10\nY=20\n", 0), 0u) << location;
}

}  // namespace
