// Reading a file on Windows never blocks and reads only disk files: a named
// pipe whose server writes nothing and the NUL device are refused at once, and
// the pipe is not written as a file either.
#ifdef _WIN32
#include <windows.h>
#include <gtest/gtest.h>

#include <string>

#include "util/TextFile.h"

using kesmo::LoadFileHead;
using kesmo::ReplaceFileAtomically;

namespace {

TEST(NonBlockingRead, PipesAndDevicesAreNeitherReadNorWritten) {
  const std::u16string pipe = u"\\\\.\\pipe\\kesmo-nonblocking-read";
  HANDLE server =
      CreateNamedPipeW(reinterpret_cast<const wchar_t*>(pipe.c_str()), PIPE_ACCESS_DUPLEX,
                       PIPE_TYPE_BYTE | PIPE_WAIT, 4, 4096, 4096, 0, nullptr);
  ASSERT_NE(server, INVALID_HANDLE_VALUE);
  for (const std::u16string& path : {pipe, std::u16string(u"NUL"), std::u16string(u"\\\\.\\NUL")}) {
    std::string bytes = "untouched";
    bool whole = true;
    EXPECT_FALSE(LoadFileHead(path, 1 << 16, bytes, whole));
    EXPECT_TRUE(bytes.empty());
  }
  EXPECT_FALSE(ReplaceFileAtomically(pipe, "hq\r\n"));
  CloseHandle(server);
}

}  // namespace
#endif
