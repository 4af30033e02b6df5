#pragma once
// Readable UTF-16 in test failure messages: EXPECT_EQ(a, b) << u8s(a).
#include <string>

#include "util/CodePage.h"

inline std::string u8s(const std::u16string& s) { return kesmo::Utf16ToUtf8(s); }
