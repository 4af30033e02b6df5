#pragma once
// The files that the host itself writes in a run, and how: the exchange file it
// hands over, the command's settings file and its own pictures. None of them
// may be the drawing, and each is written only into a regular file or a new
// name, never blocking (a FIFO, device or socket at the name, or behind a link
// there, is a failed write and stays what it was).
#include <filesystem>
#include <string>
#include <string_view>

#include "host/TemporaryFolder.h"

namespace kesmo::host {

// The names of the pictures that the host writes into --out.
inline constexpr const char* kHostPictures[] = {"result.svg", "result.png", "dialog.png",
                                                "message.png"};

// Why the drawing cannot be handed over: it is the same file (by device and
// inode, whatever the path or links) as the exchange file where it will be
// written, the settings file Quelt.dat beside the program (as named, or with
// its links resolved), or one of the host's pictures in outDir. Empty when it
// is none of them.
std::string DrawingOverwrittenBy(const std::filesystem::path& drawing,
                                 const std::filesystem::path& exchange,
                                 const std::filesystem::path& program,
                                 const std::filesystem::path& outDir);

// Writes the exchange file that the host creates for a batch file: a symbolic
// link left at its name (by a command, or unpacked from an archive) is removed
// and a new regular file takes its place, so that the file the link led to is
// never written. False when the file cannot be written.
bool WriteHandOverFile(const std::filesystem::path& path, std::string_view bytes);

// Writes one of the host's pictures, replacing a regular file (a link stays a
// link, as for any file the library writes).
bool WritePicture(const std::filesystem::path& target, std::string_view bytes);

// A picture that a helper program makes (rsvg-convert, import), which opens its
// output by name: the program writes into a folder of the host's own, and the
// picture is then written to its target as the host writes its own files.
class PictureStage {
 public:
  // Where the helper program writes the picture for target; empty when the
  // host's folder cannot be made.
  std::filesystem::path MadeAt(const std::filesystem::path& target);
  // Writes the picture made at made to target. False when it cannot be read
  // or written.
  bool Place(const std::filesystem::path& made, const std::filesystem::path& target);

 private:
  TemporaryFolder folder_;
};

}  // namespace kesmo::host
