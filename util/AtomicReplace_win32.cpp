// Replacement of a file on Windows. Normally atomic: a temporary file in the
// target's folder is written, flushed and moved over the target with
// MoveFileExW. Around that the file system is respected, as on POSIX systems:
// - a symbolic link stays a link; the file it leads to is replaced, in that
//   file's folder (a link that leads nowhere is a failed write);
// - a read-only file is a failed write and stays as it was;
// - where the folder takes no new file but the file may be written, the file is
//   rewritten in place, the one case in which the write cannot be atomic; the
//   file is first extended to the new length, which allocates its room, so
//   that a full disk leaves the file as it was;
// - a temporary file is open without sharing while it is written, and
//   leftovers of a writer that was killed are removed at the next write of the
//   same file (a file still open elsewhere cannot be deleted, so a live
//   writer's file stays).
#include <windows.h>

#include <cwchar>
#include <string>
#include <string_view>

#include "util/TextFile.h"

namespace kesmo {

namespace {

constexpr char16_t kTemporaryMark[] = u".tmp-";

const wchar_t* Wide(const std::u16string& s) { return reinterpret_cast<const wchar_t*>(s.c_str()); }

bool WriteAll(HANDLE file, std::string_view bytes) {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const DWORD chunk = left > 0x40000000 ? 0x40000000 : static_cast<DWORD>(left);
    DWORD written = 0;
    if (!WriteFile(file, p, chunk, &written, nullptr) || written == 0) return false;
    p += written;
    left -= written;
  }
  return true;
}

std::size_t LastSeparator(const std::u16string& path) { return path.find_last_of(u"\\/"); }

std::u16string FolderOf(const std::u16string& path) {
  const std::size_t cut = LastSeparator(path);
  return cut == std::u16string::npos ? u"." : path.substr(0, cut);
}

std::u16string NameOf(const std::u16string& path) {
  const std::size_t cut = LastSeparator(path);
  return cut == std::u16string::npos ? path : path.substr(cut + 1);
}

// Replaces a path that is a symbolic link (a reparse point) by the final path
// of the file it leads to. False when the link leads nowhere.
bool FollowLinks(std::u16string& path) {
  const DWORD attributes = GetFileAttributesW(Wide(path));
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0)
    return true;
  HANDLE h = CreateFileW(Wide(path), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  std::u16string final(32768, u'\0');
  const DWORD n = GetFinalPathNameByHandleW(h, reinterpret_cast<wchar_t*>(final.data()),
                                            static_cast<DWORD>(final.size()),
                                            FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
  CloseHandle(h);
  if (n == 0 || n >= final.size()) return false;
  final.resize(n);
  path = final;
  return true;
}

bool IsHex(std::u16string_view text) {
  if (text.empty()) return false;
  for (const char16_t c : text) {
    if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'))) return false;
  }
  return true;
}

// A name of our own temporary files: name, ".tmp-", two hexadecimal numbers.
bool IsLeftoverName(std::u16string_view entry, std::u16string_view prefix) {
  if (entry.size() <= prefix.size() || entry.substr(0, prefix.size()) != prefix) return false;
  const std::u16string_view rest = entry.substr(prefix.size());
  const std::size_t dash = rest.find(u'-');
  return dash != std::u16string_view::npos && IsHex(rest.substr(0, dash)) &&
         IsHex(rest.substr(dash + 1));
}

// Removes the temporary files of earlier writes of name in folder; one that a
// live writer holds open cannot be deleted and stays.
void RemoveLeftovers(const std::u16string& folder, const std::u16string& name) {
  const std::u16string prefix = name + kTemporaryMark;
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW(Wide(folder + u"\\" + prefix + u"*"), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    const std::u16string entry(reinterpret_cast<const char16_t*>(found.cFileName));
    if ((found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0 &&
        IsLeftoverName(entry, prefix))
      DeleteFileW(Wide(folder + u"\\" + entry));
  } while (FindNextFileW(search, &found));
  FindClose(search);
}

// Creates a new, empty temporary file beside the target; name receives its path.
HANDLE CreateTemporaryBeside(const std::u16string& target, std::u16string& name) {
  const unsigned long pid = GetCurrentProcessId();
  for (unsigned long attempt = 0; attempt < 100; ++attempt) {
    wchar_t suffix[40];
    std::swprintf(suffix, 40, L"%lx-%lx", pid, GetTickCount() + attempt);
    name = target + kTemporaryMark + reinterpret_cast<const char16_t*>(suffix);
    HANDLE h = CreateFileW(Wide(name), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                           nullptr);
    if (h != INVALID_HANDLE_VALUE) return h;
    const DWORD err = GetLastError();
    if (err != ERROR_FILE_EXISTS && err != ERROR_ALREADY_EXISTS) break;
  }
  return INVALID_HANDLE_VALUE;
}

// Reserves the room for size bytes: a file shorter than that is extended to
// it first, which allocates its clusters, so that overwriting it cannot meet a
// full disk. An extension that the disk refuses is undone and the file keeps
// its length.
bool Reserve(HANDLE file, LARGE_INTEGER oldSize, std::size_t size) {
  LARGE_INTEGER wanted;
  wanted.QuadPart = static_cast<LONGLONG>(size);
  if (wanted.QuadPart <= oldSize.QuadPart) return true;
  if (SetFilePointerEx(file, wanted, nullptr, FILE_BEGIN) && SetEndOfFile(file)) return true;
  if (SetFilePointerEx(file, oldSize, nullptr, FILE_BEGIN)) SetEndOfFile(file);
  return false;
}

// Rewrites the file in place: room reserved, new bytes from the start, then cut
// to their length. Used only where no temporary file can be created beside it.
// After the reservation only an I/O error, or a file that needs new room even to
// be overwritten (compressed or sparse on NTFS, or on ReFS), can fail the write
// part-way.
bool WriteInPlace(const std::u16string& path, std::string_view bytes) {
  HANDLE h = CreateFileW(Wide(path), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  // Only a disk file is written, never a pipe, console or other device.
  LARGE_INTEGER oldSize{}, start{};
  bool ok = GetFileType(h) == FILE_TYPE_DISK && GetFileSizeEx(h, &oldSize) &&
            Reserve(h, oldSize, bytes.size()) && SetFilePointerEx(h, start, nullptr, FILE_BEGIN) &&
            WriteAll(h, bytes) && SetEndOfFile(h) && FlushFileBuffers(h);
  ok = CloseHandle(h) && ok;
  return ok;
}

}  // namespace

bool ReplaceFileAtomically(std::u16string_view path, std::string_view bytes) {
  if (path.empty() || path.find(u'\0') != std::u16string_view::npos) return false;
  std::u16string target(path);
  if (!FollowLinks(target)) return false;
  const DWORD attributes = GetFileAttributesW(Wide(target));
  const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  if (exists && (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0)
    return false;

  RemoveLeftovers(FolderOf(target), NameOf(target));
  std::u16string tmp;
  HANDLE h = CreateTemporaryBeside(target, tmp);
  if (h == INVALID_HANDLE_VALUE) {
    // A folder that takes no new file (as opposed to a full or failing disk).
    return GetLastError() == ERROR_ACCESS_DENIED && exists && WriteInPlace(target, bytes);
  }
  bool ok = WriteAll(h, bytes) && FlushFileBuffers(h);
  ok = CloseHandle(h) && ok;
  if (ok)
    ok = MoveFileExW(Wide(tmp), Wide(target), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) !=
         0;
  if (!ok) DeleteFileW(Wide(tmp));
  return ok;
}

}  // namespace kesmo
