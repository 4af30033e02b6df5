#pragma once
// The system's ANSI code page: Windows-31J (CP932) where the system has none,
// the real ANSI code page on Windows.
#include <string>
#include <string_view>

namespace kesmo {

std::u16string AnsiToUtf16(std::string_view bytes);
// A character that the code page cannot hold is written as "?".
std::string Utf16ToAnsi(std::u16string_view text);

std::u16string Utf8ToUtf16(std::string_view bytes);
std::string Utf16ToUtf8(std::u16string_view text);

}  // namespace kesmo
