/*
 * Builds the captions of the text-style list so that an item's index is the host's text type
 * number, except item 0, which names the current type, or Free when its number is 0.
 */
#include "dimension/TextStyleList.h"

#include <kesmo/util/MyFunc.h>

namespace kesmo {

std::vector<std::u16string> TextStyleItems(const TJGdata& model) {
  std::vector<std::u16string> items;
  items.reserve(kTextStyleItemCount);
  std::u16string current = u"現在の文字種(";
  current += model.CurMjs != 0 ? u"No" + IntStr(model.CurMjs) + u")" : u"Free)";
  items.push_back(std::move(current));
  for (int32_t i = 1; i < kTextStyleItemCount; ++i) {
    const TJwwMojisyu& m = model.Mojisyu[static_cast<std::size_t>(i)];
    items.push_back(u"No" + IntStr(i) + u":" + u" W" + FloatStr(m.W) + u" H" + FloatStr(m.H) +
                    u" D" + FloatStr(m.D));
  }
  return items;
}

}  // namespace kesmo
