#include <gtest/gtest.h>

#include "host/ResultSummary.h"
#include "tests/common/ModelFromText.h"

using kesmo::host::MeasuredValue;

namespace {

struct ValueCase {
  const char* name;
  const char* commands;
  std::u16string value;
};

// Only a dimension's value is a measured value: the text of a dimension entity, or
// a text written as a dimension's value ("cs", as the dimension command sends it).
// Another command's texts are not claimed to be one.
class MeasuredValueTest : public testing::TestWithParam<ValueCase> {};

TEST_P(MeasuredValueTest, IsTheTextOfADimensionOnly) {
  TJGdata commands;
  LoadModel(commands, GetParam().commands);
  EXPECT_EQ(MeasuredValue(commands), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MeasuredValueTest,
    testing::Values(ValueCase{"ValueText", "cn3\n0 0 100 0\ncs 40 2 1 0 \"100", u"100"},
                    ValueCase{"DimensionEntityFirst",
                              "cs 0 0 1 0 \"7\nmsg\n0 0 3640 0\ncs 1775 25 1 0 \"3,640", u"3,640"},
                    ValueCase{"TextsOfOtherKindsSkipped", "ch 0 0 1 0 \"lines 3\ncs 0 5 1 0 \"12.5",
                              u"12.5"},
                    ValueCase{"PlainTextIsNoValue", "ch 0 0 1 0 \"lines 3, circles 1", u""},
                    ValueCase{"NoTextAtAll", "0 0 100 0", u""}),
    [](const testing::TestParamInfo<ValueCase>& info) { return info.param.name; });

}  // namespace
