// The library's UTF-16 text to and from UTF-8, for a command's logs and output.
#include <string>
#include <string_view>

#include <kesmo/exchange/JwwGaibu.h>
#include "util/CodePage.h"

std::string kesmo::ToUtf8(std::u16string_view text) { return Utf16ToUtf8(text); }

std::u16string kesmo::FromUtf8(std::string_view text) { return Utf8ToUtf16(text); }
