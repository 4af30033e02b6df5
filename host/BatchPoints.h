#pragma once
// Which point number each --point answers. A prompt "#N" (or "#hp", point 0)
// takes one point; a prompt "#N#" takes one or more, numbered on from its first
// number up to N: as many as the points given leave after one for each prompt
// after it.
#include <cstddef>
#include <string>
#include <vector>

#include "host/BatchDirectives.h"

namespace kesmo::host {

struct AnsweredPoint {
  std::size_t prompt = 0;  // index into the prompts
  int number = 0;          // the point's number, 0 to 99
};

// The first `given` points matched to the prompts in order; when fewer are given
// than the prompts need, the prompts at the end go without.
std::vector<AnsweredPoint> MatchPoints(const std::vector<BatchPrompt>& prompts, std::size_t given);

// The fewest and the most points the prompts take.
std::size_t FewestPoints(const std::vector<BatchPrompt>& prompts);
std::size_t MostPoints(const std::vector<BatchPrompt>& prompts);

}  // namespace kesmo::host
