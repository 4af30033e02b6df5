#pragma once
// How the host reports what the command returned.
#include <cstddef>
#include <string>
#include <vector>

class TJGdata;

namespace kesmo::host {

struct Scene;

// The entities that were drawn, counted by kind, e.g. "5 lines, 1 text, 2 point markers".
std::string DrawnSummary(const TJGdata& commands);

// The same for the entities of a model at the given positions; "nothing" for none.
std::string KindsSummary(const TJGdata& model, const std::vector<std::size_t>& positions);

// The measured value as drawn: the text of the first dimension entity, otherwise of
// the first text written as a dimension's value ("cs", as the dimension command
// writes it); empty when there is none. Another command's texts are no measured
// value, so nothing is claimed for them.
std::u16string MeasuredValue(const TJGdata& commands);

// A line for each reason why entities were left out of the picture; empty when
// every entity that the host draws was drawn.
std::string NotDrawnSummary(const Scene& scene);

}  // namespace kesmo::host
