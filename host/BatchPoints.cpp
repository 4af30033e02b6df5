/*
 * Shares a number of answers out among the prompts in a single pass, in order, so that a range
 * prompt takes extra answers only when the later prompts can spare them.
 */
#include "host/BatchPoints.h"

#include <algorithm>

namespace kesmo::host {

namespace {

std::size_t Most(const BatchPrompt& p) {
  return p.suffix == "#" ? static_cast<std::size_t>(p.number - p.from + 1) : 1;
}

}  // namespace

std::size_t FewestPoints(const std::vector<BatchPrompt>& prompts) { return prompts.size(); }

std::size_t MostPoints(const std::vector<BatchPrompt>& prompts) {
  std::size_t n = 0;
  for (const BatchPrompt& p : prompts) n += Most(p);
  return n;
}

std::vector<AnsweredPoint> MatchPoints(const std::vector<BatchPrompt>& prompts, std::size_t given) {
  std::vector<AnsweredPoint> matched;
  for (std::size_t i = 0; i < prompts.size() && matched.size() < given; ++i) {
    const std::size_t left = given - matched.size();
    const std::size_t later = prompts.size() - i - 1;  // one for each prompt after this
    // The test before the subtraction keeps the unsigned difference from wrapping. With 4 points
    // given, a range from 2 to 5 and then a single prompt, the range takes 4 - 1 = 3 points (2, 3,
    // 4) and the single prompt the last. The clamp needs Most to be at least 1, so from must not
    // exceed number.
    const std::size_t take =
        std::clamp<std::size_t>(left > later ? left - later : 1, 1, Most(prompts[i]));
    const int first = prompts[i].suffix == "#" ? prompts[i].from : prompts[i].number;
    for (std::size_t k = 0; k < take && matched.size() < given; ++k)
      matched.push_back({i, first + static_cast<int>(k)});
  }
  return matched;
}

}  // namespace kesmo::host
