#pragma once
// Text as batch files and the host's exchange files hold it: lines ending in
// CR LF, in the ANSI code page (CP932) where the host uses Shift_JIS.
#include <initializer_list>
#include <string>

#include "util/CodePage.h"

// Lines joined with CR LF, the last one too.
inline std::string CrLfLines(std::initializer_list<const char*> lines) {
  std::string s;
  for (const char* l : lines) s += std::string(l) + "\r\n";
  return s;
}

// Every LF of a text becomes CR LF.
inline std::string WithCrLf(const std::string& text) {
  std::string s;
  for (char c : text) s += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return s;
}

inline std::string Cp932(const std::string& utf8) {
  return kesmo::Utf16ToAnsi(kesmo::Utf8ToUtf16(utf8));
}
