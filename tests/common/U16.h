#pragma once
// Readable UTF-16 in test failure messages.
#include <ostream>
#include <string>

#include "util/CodePage.h"

inline std::string u8s(const std::u16string& s) { return Utf16ToUtf8(s); }

namespace std {
inline void PrintTo(const u16string& s, ostream* os) { *os << '"' << Utf16ToUtf8(s) << '"'; }
}  // namespace std
