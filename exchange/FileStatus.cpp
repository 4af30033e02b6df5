// What reading and writing the exchange file came to, in words for a user, and
// the reason of a failed write.
#include "exchange/FileStatus.h"

#include <filesystem>
#include <string_view>
#include <system_error>

#include <kesmo/exchange/JwwGaibu.h>

namespace fs = std::filesystem;

namespace kesmo {

namespace {

// Nobody may write it: a read-only file (or folder) on every platform.
bool ReadOnly(const fs::file_status& st) {
  constexpr fs::perms kAnyWrite =
      fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  return (st.permissions() & kAnyWrite) == fs::perms::none;
}

// Where a write of p goes: the file that its symbolic links lead to, which need
// not exist, as the write follows them. p itself when a link cannot be read.
fs::path WrittenPath(fs::path p) {
  constexpr int kMaxLinks = 40;  // more in a row are a loop, as the system takes them
  for (int hop = 0; hop < kMaxLinks; ++hop) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(p, ec))) return p;
    const fs::path target = fs::read_symlink(p, ec);
    if (ec) return p;
    p = target.is_absolute() ? target : p.parent_path() / target;
  }
  return p;
}

}  // namespace

WriteStatus WhyNotWritten(const std::u16string& path) {
  if (path.empty() || path.find(u'\0') != std::u16string::npos) return WriteStatus::NoFileName;
  fs::path p;
  try {
    p = fs::path(path);
  } catch (...) {
    return WriteStatus::NoFileName;
  }
  // A link is judged by what it leads to, and a new file by the folder it would
  // be made in: the folder of the link's target.
  p = WrittenPath(p);
  std::error_code ec;
  const fs::file_status st = fs::status(p, ec);
  if (fs::exists(st)) {
    if (!fs::is_regular_file(st)) return WriteStatus::NotAFile;
    return ReadOnly(st) || OnReadOnlyFileSystem(p) ? WriteStatus::NotWritable : WriteStatus::Failed;
  }
  const fs::path folder = p.has_parent_path() ? p.parent_path() : fs::path(".");
  const fs::file_status folderSt = fs::status(folder, ec);
  if (!fs::is_directory(folderSt)) return WriteStatus::NoFolder;
  return ReadOnly(folderSt) || OnReadOnlyFileSystem(folder) ? WriteStatus::NotWritable
                                                            : WriteStatus::Failed;
}

std::string_view Describe(ReadStatus status) {
  switch (status) {
    case ReadStatus::Read:
      return "the exchange file was read";
    case ReadStatus::NotFound:
      return "the exchange file was not found";
    case ReadStatus::NotAFile:
      return "the exchange file's name is taken by something that is not a file";
    case ReadStatus::Unreadable:
      return "the exchange file could not be read";
  }
  return "the exchange file could not be read";
}

std::string_view Describe(WriteStatus status) {
  switch (status) {
    case WriteStatus::Written:
      return "the exchange file was written";
    case WriteStatus::NoFileName:
      return "no valid name was given for the exchange file";
    case WriteStatus::NoFolder:
      return "the exchange file's folder does not exist";
    case WriteStatus::NotAFile:
      return "the exchange file's name is taken by a folder or another non-file";
    case WriteStatus::NotWritable:
      return "the exchange file or its folder is read-only";
    case WriteStatus::Failed:
      return "the system refused to write the exchange file (permission, full disk or I/O error)";
  }
  return "the exchange file could not be written";
}

}  // namespace kesmo
