// The ANSI code page on systems that have none: Windows-31J (CP932) through iconv.
// ASCII bytes are copied directly; only runs of other bytes go through iconv.
#include <iconv.h>

#include <cerrno>
#include <string>
#include <string_view>

#include "util/CodePage.h"

namespace kesmo {

namespace {

constexpr const char* kAnsiCodePage = "CP932";

class Iconv {
 public:
  Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Iconv() {
    if (ok()) iconv_close(cd_);
  }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t get() const { return cd_; }

 private:
  iconv_t cd_;
};

bool IsLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// Converts one run of non-ASCII CP932 bytes; bytes that form no character become U+FFFD.
void DecodeRun(iconv_t cd, const char* run, std::size_t len, std::u16string& out) {
  char* in = const_cast<char*>(run);
  std::size_t inLeft = len;
  while (inLeft > 0) {
    char16_t buf[256];
    char* outPtr = reinterpret_cast<char*>(buf);
    std::size_t outLeft = sizeof(buf);
    const std::size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    out.append(buf, (sizeof(buf) - outLeft) / sizeof(char16_t));
    if (rc == static_cast<std::size_t>(-1) && errno != E2BIG) {
      out.push_back(u'\uFFFD');
      ++in;
      --inLeft;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
}

}  // namespace

std::u16string AnsiToUtf16(std::string_view bytes) {
  std::u16string out;
  out.reserve(bytes.size());
  // One converter per thread, opened once: texts are decoded one field at a time.
  static thread_local const Iconv cd("UTF-16LE", kAnsiCodePage);
  if (cd.ok()) iconv(cd.get(), nullptr, nullptr, nullptr, nullptr);
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  std::size_t i = 0;
  while (i < n) {
    if (p[i] < 0x80) {
      out.push_back(static_cast<char16_t>(p[i]));
      ++i;
      continue;
    }
    const std::size_t start = i;
    while (i < n && p[i] >= 0x80) i += (IsLeadByte(p[i]) && i + 1 < n) ? 2 : 1;
    if (cd.ok()) {
      DecodeRun(cd.get(), bytes.data() + start, i - start, out);
    } else {
      out.append(i - start, u'\uFFFD');
    }
  }
  return out;
}

std::string Utf16ToAnsi(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  static thread_local const Iconv cd(kAnsiCodePage, "UTF-16LE");
  if (cd.ok()) iconv(cd.get(), nullptr, nullptr, nullptr, nullptr);
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n) {
    if (text[i] < 0x80) {
      out.push_back(static_cast<char>(text[i]));
      ++i;
      continue;
    }
    // One character: a surrogate pair or a single code unit.
    std::size_t len = 1;
    if (text[i] >= 0xD800 && text[i] <= 0xDBFF && i + 1 < n && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      len = 2;
    }
    bool converted = false;
    if (cd.ok()) {
      char16_t unit[2] = {text[i], len == 2 ? text[i + 1] : u'\0'};
      char* in = reinterpret_cast<char*>(unit);
      std::size_t inLeft = len * sizeof(char16_t);
      char buf[8];
      char* outPtr = buf;
      std::size_t outLeft = sizeof(buf);
      if (iconv(cd.get(), &in, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1)) {
        out.append(buf, sizeof(buf) - outLeft);
        converted = true;
      } else {
        iconv(cd.get(), nullptr, nullptr, nullptr, nullptr);
      }
    }
    if (!converted) out.push_back('?');
    i += len;
  }
  return out;
}

}  // namespace kesmo
