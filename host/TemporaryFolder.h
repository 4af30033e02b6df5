#pragma once
// A folder of the host's own under the system's temporary folder (TMPDIR): it
// goes, with everything in it, when the object goes, and also when a signal
// ends the host (EndDescendantsOnSignal calls RemoveTemporaryFolders).
#include <filesystem>
#include <string>

namespace kesmo::host {

class TemporaryFolder {
 public:
  TemporaryFolder() = default;
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  ~TemporaryFolder();

  // Creates the folder, named prefix and six random characters. False when it
  // cannot be created.
  bool Create(const std::string& prefix);
  // Empty until created.
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
  int slot_ = -1;  // where a signal handler finds it
};

// Removes every folder that a TemporaryFolder holds, with what is in it (to a
// depth of a few folders). Async-signal-safe, for a handler of a signal that
// ends the host.
void RemoveTemporaryFolders();

}  // namespace kesmo::host
