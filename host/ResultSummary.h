#pragma once
// How the host reports what the command returned.
#include <string>

class TJGdata;
struct Scene;

// The entities that were drawn, counted by kind, e.g. "5 lines, 1 text, 2 point markers".
std::string DrawnSummary(const TJGdata& commands);
// The entities that gave no shape, by kind ("circle (2), block (1)"); empty when
// everything was drawn.
std::string UndrawnSummary(const Scene& scene);

// The measured value as drawn: the text of the first dimension entity, otherwise of
// the first text; empty when there is none.
std::u16string MeasuredValue(const TJGdata& commands);
