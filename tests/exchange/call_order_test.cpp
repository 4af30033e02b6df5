// The call order that the writer needs (read, set and add, S_Init, send) is
// checked: CheckCallOrder names the first call out of it, and nothing else
// changes what is sent.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <kesmo/exchange/JwwGaibu.h>
#include "tests/common/ModelFromText.h"

namespace {

using kesmo::OrderStatus;

struct OrderCase {
  const char* name;
  std::function<void(TJGdata&)> calls;
  OrderStatus expected;
};

void Read(TJGdata& g) { LoadModel(g, "lg2\nly3\nlc4\n0 0 1 0"); }

const OrderCase kCases[] = {
    {"ReadInitSend",
     [](TJGdata& g) {
       Read(g);
       g.S_Init();
       g.S_Col(4, 0);
       g.S_Line(0, 0, 1, 1);
     },
     OrderStatus::Kept},
    {"ReadSetAddInitSend",
     [](TJGdata& g) {
       Read(g);
       g.A_Col(5, 0);
       g.A_Line(0, 0, 2, 2);
       g.S_Init();
       g.S_EntAll({});
     },
     OrderStatus::Kept},
    {"SendWithoutReading", [](TJGdata& g) { g.S_Line(0, 0, 1, 1); }, OrderStatus::Kept},
    {"SendAfterReadingWithoutInit",
     [](TJGdata& g) {
       Read(g);
       g.S_Line(0, 0, 1, 1);
     },
     OrderStatus::SentBeforeInit},
    {"ReadAgainAfterInit",
     [](TJGdata& g) {
       g.S_Init();
       Read(g);
       g.S_Line(0, 0, 1, 1);
     },
     OrderStatus::SentBeforeInit},
    {"SetterAfterSending",
     [](TJGdata& g) {
       Read(g);
       g.S_Init();
       g.S_Col(3, 0);
       g.A_Col(5, 0);
     },
     OrderStatus::SetAfterSend},
    {"AttributeBitsAfterSendingAreNoFault",
     [](TJGdata& g) {
       g.S_Init();
       g.S_Line(0, 0, 1, 1);
       g.A_Attr(1);
       g.A_Line(0, 0, 1, 1);
     },
     OrderStatus::Kept},
    {"TheFirstFaultStays",
     [](TJGdata& g) {
       Read(g);
       g.S_Line(0, 0, 1, 1);
       g.A_Col(5, 0);
       g.S_Init();
     },
     OrderStatus::SentBeforeInit},
};

class CallOrder : public testing::TestWithParam<OrderCase> {};

TEST_P(CallOrder, NamesTheFirstCallOutOfOrder) {
  TJGdata g;
  GetParam().calls(g);
  EXPECT_EQ(g.CheckCallOrder(), GetParam().expected);
  EXPECT_FALSE(kesmo::Describe(g.CheckCallOrder()).empty());
}

INSTANTIATE_TEST_SUITE_P(Sequences, CallOrder, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The fault the check names is real: without S_Init the writer compares with
// the colour last read and leaves out the line the host needs.
TEST(CallOrderFault, SendingBeforeInitDropsAnAttributeLine) {
  TJGdata skipped, kept;
  Read(skipped);
  Read(kept);
  kept.S_Init();
  for (TJGdata* g : {&skipped, &kept}) g->S_Col(4, 0);
  EXPECT_EQ(skipped.t_MemN, 0);
  EXPECT_EQ(kept.t_MemN, 1);
  EXPECT_EQ(skipped.CheckCallOrder(), OrderStatus::Kept) << "nothing was sent yet";
}

// DataInit starts a new run: the record of faults goes with it.
TEST(CallOrderFault, DataInitForgetsAFault) {
  TJGdata g;
  Read(g);
  g.S_Line(0, 0, 1, 1);
  ASSERT_EQ(g.CheckCallOrder(), OrderStatus::SentBeforeInit);
  g.DataInit();
  EXPECT_EQ(g.CheckCallOrder(), OrderStatus::Kept);
}

}  // namespace
