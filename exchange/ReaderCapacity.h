#pragma once
// Sizes the entity arrays before a large exchange file is read, so that each
// array is allocated once instead of being copied as it grows.
#include <string>

#include "exchange/JwwGaibu.h"

// Counts the file's entity records by the first token of each line and reserves
// room for them. Only capacity changes: counts and lengths stay as they are. A
// count that is off only costs room; a file that cannot be read reserves nothing.
void ReserveEntityArrays(TJGdata& g, const std::u16string& path);
