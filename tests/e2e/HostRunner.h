#pragma once
// Runs the real kesmo-host binary in a fresh folder. With no DISPLAY the host starts
// its own Xvfb on a free display, so cases do not collide when run side by side.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "host/ChildProcess.h"
#include "tests/common/Sanitizer.h"
#include "tests/common/TempFolder.h"

struct HostOutcome {
  int exitCode = -1;
  std::string out, err;
};

class HostRunner : public ::testing::Test {
 protected:
  std::filesystem::path Dir() const { return folder_.Path(); }
  std::filesystem::path Out() const { return Dir() / "out"; }

  // Copies the real command into the folder (it works beside its own executable).
  std::filesystem::path InstallCommand() {
    const auto target = Dir() / "kesmo";
    std::filesystem::copy_file(KESMO_EXE, target);
    return target;
  }

  // A stand-in command: a shell script in the folder.
  std::filesystem::path InstallScript(const std::string& body) {
    const auto target = Dir() / "command.sh";
    WriteBytes(target, "#!/bin/sh\ncd \"$(dirname \"$0\")\"\n" + body + "\n");
    chmod(target.c_str(), 0755);
    return target;
  }

  // Runs kesmo-host with args; displayEnv replaces DISPLAY ("" for none); a
  // memoryKiB above 0 limits the address space of the host and its command; env
  // ("NAME=value") is added to the host's environment.
  HostOutcome RunHost(const std::vector<std::string>& args, const std::string& displayEnv = "",
                      long memoryKiB = 0, const std::vector<std::string>& env = {}) {
    const auto errFile = Dir() / "host-stderr.txt";
    const std::string limit = memoryKiB > 0 ? "ulimit -v " + std::to_string(memoryKiB) + "; " : "";
    std::vector<std::string> argv = {
        "/bin/sh", "-c", limit + "exec \"$0\" \"$@\" 2>\"$KESMO_E2E_ERR\"", KESMO_HOST_EXE};
    argv.insert(argv.end(), args.begin(), args.end());
    kesmo::host::SpawnOptions options;
    options.captureStdout = true;
    options.extraEnv = {"DISPLAY=" + displayEnv, "KESMO_E2E_ERR=" + errFile.string()};
    options.extraEnv.insert(options.extraEnv.end(), env.begin(), env.end());
    kesmo::host::ChildProcess host;
    std::string error;
    HostOutcome outcome;
    if (!host.Start(argv, options, error)) {
      ADD_FAILURE() << "cannot start kesmo-host: " << error;
      return outcome;
    }
    if (!host.WaitFor(std::chrono::seconds(100))) {
      host.Stop();
      ADD_FAILURE() << "kesmo-host did not end";
    }
    outcome.exitCode = host.ExitCode();
    outcome.out = host.Output();
    outcome.err = ReadBytes(errFile);
    return outcome;
  }

 private:
  TempFolder folder_;
};

// A one-line error report: the program's name, a reason, one line break.
inline void ExpectOneLineError(const HostOutcome& r, const std::string& reason) {
  EXPECT_EQ(r.exitCode, 2) << r.err;
  EXPECT_EQ(r.err.rfind("kesmo-host: ", 0), 0u) << r.err;
  EXPECT_NE(r.err.find(reason), std::string::npos) << r.err;
  EXPECT_EQ(CountOf(r.err, "\n"), 1) << r.err;
}
