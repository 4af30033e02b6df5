/*
 * Tells whether a run would overwrite the drawing it was given, and replaces the files that the
 * host writes. The check compares files rather than spellings of a path, so it has to run before
 * the first write. Pictures from helper programs are staged in a temporary folder and then written
 * to their target like the host's own.
 */
#include "host/HostFiles.h"

#include <sys/stat.h>

#include <limits>

#include "util/CodePage.h"
#include "util/TextFile.h"

namespace kesmo::host {

using kesmo::LoadFileHead;
using kesmo::ReplaceFileAtomically;
using kesmo::Utf8ToUtf16;

namespace fs = std::filesystem;

namespace {

constexpr char kExchangeName[] = "JWC_TEMP.TXT";
constexpr char kSettingsName[] = "Quelt.dat";

// Whether a and b name one file: the same device and inode, links followed.
bool SameFile(const fs::path& a, const fs::path& b) {
  struct stat sa {
  }, sb{};
  // A path that does not exist fails stat and matches nothing, so a target still to be created is
  // no clash.
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

}  // namespace

std::string DrawingOverwrittenBy(const fs::path& drawing, const fs::path& exchange,
                                 const fs::path& program, const fs::path& outDir) {
  const std::string given = "the drawing " + drawing.string();
  if (SameFile(drawing, exchange))
    return given + " is the command's own " + kExchangeName + ", which the command overwrites";
  // The command writes its settings beside its executable: as the program is
  // named (a Windows program under Wine) or with its links resolved (a Linux one).
  std::error_code ec;
  // On failure canonical returns an empty path, whose empty parent the loop skips.
  const fs::path resolved = fs::canonical(program, ec);
  for (const fs::path& folder : {program.parent_path(), resolved.parent_path()})
    if (!folder.empty() && SameFile(drawing, folder / kSettingsName))
      return given + " is the command's own " + kSettingsName + ", which the command overwrites";
  for (const char* picture : kHostPictures)
    if (SameFile(drawing, outDir / picture))
      return given + " is the host's own " + picture + " in --out, which the host overwrites";
  return {};
}

bool WriteHandOverFile(const fs::path& path, std::string_view bytes) {
  std::error_code ec;
  // symlink_status looks at the link itself, and remove deletes the link, not the file it leads
  // to.
  if (fs::is_symlink(fs::symlink_status(path, ec)) && !fs::remove(path, ec)) return false;
  return ReplaceFileAtomically(Utf8ToUtf16(path.string()), bytes);
}

bool WritePicture(const fs::path& target, std::string_view bytes) {
  return ReplaceFileAtomically(Utf8ToUtf16(target.string()), bytes);
}

fs::path PictureStage::MadeAt(const fs::path& target) {
  // The folder is made on the first call and then reused; equal file names share one path there.
  if (folder_.Path().empty() && !folder_.Create("kesmo-host-pictures-")) return {};
  return folder_.Path() / target.filename();
}

bool PictureStage::Place(const fs::path& made, const fs::path& target) {
  std::string bytes;
  bool whole = false;
  const bool read = LoadFileHead(Utf8ToUtf16(made.string()),
                                 std::numeric_limits<std::size_t>::max(), bytes, whole);
  std::error_code ec;
  // Removed even after a failed read, so that no stale picture is left for the next one of that
  // name.
  fs::remove(made, ec);
  return read && WritePicture(target, bytes);
}

}  // namespace kesmo::host
