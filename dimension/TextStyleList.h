#pragma once
// Internal to the dimension library: not for use outside dimension/.
// The text-style list of the dialog: item 0 is the host's current text type,
// items 1 to 10 are the host's text types of those numbers.
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include <kesmo/exchange/JwwGaibu.h>

namespace kesmo {

// One item per entry of Mojisyu: entry 0 (unused there) is the current type here.
constexpr int32_t kTextStyleItemCount =
    static_cast<int32_t>(std::tuple_size_v<decltype(TJGdata::Mojisyu)>);

std::vector<std::u16string> TextStyleItems(const TJGdata& model);

}  // namespace kesmo
