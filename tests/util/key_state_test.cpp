// The Escape key's state as the installed key-state function reports it.
#include <gtest/gtest.h>

#include <kesmo/util/MyFunc.h>

using kesmo::SetEscKeyStateFunction;

namespace {

bool escDown = false;
bool FakeEscKeyState() { return escDown; }

TEST(EscPressed, AsksTheInstalledFunction) {
  SetEscKeyStateFunction(nullptr);
  EXPECT_FALSE(EscPressed());

  SetEscKeyStateFunction(&FakeEscKeyState);
  escDown = false;
  EXPECT_FALSE(EscPressed());
  escDown = true;
  EXPECT_TRUE(EscPressed());

  SetEscKeyStateFunction(nullptr);
  EXPECT_FALSE(EscPressed());
  escDown = false;
}

}  // namespace
