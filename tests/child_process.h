// SPDX-License-Identifier: GPL-3.0-or-later
// Running veltrane-cli in a child process, through the shell, for the tests that check the real
// program end to end. The including test defines VELTRANE_CLI as the program's path.
#pragma once

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "test_support.h"

namespace veltrane::test {

// How a run of the program ended and what it wrote.
struct CliOutcome {
  int Status = -1;  // the exit status; -1: it did not exit (ended by a signal)
  std::string Out, Err;
};

// `arg` as one word for the shell, whatever it holds.
inline std::string Quote(const std::string& arg) {
  std::string quoted = "'";
  for (char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Runs the CLI from `folder` with `args`, feeding `input` on standard input. `prefix` goes in
// front of the program (runuser ...); `stdoutTarget` replaces the captured standard output.
inline CliOutcome RunCli(const std::vector<std::string>& args, const std::string& input = "",
                         const std::filesystem::path& folder = std::filesystem::temp_directory_path(),
                         const std::string& prefix = "", const std::string& stdoutTarget = "") {
  TempDir io;
  ::chmod(io.Path().c_str(), 0777);
  WriteFile(io / "in", input);
  std::string command = "cd " + Quote(folder.string()) + " && " + prefix + Quote(VELTRANE_CLI);
  for (const auto& arg : args) command += " " + Quote(arg);
  command += " <" + Quote((io / "in").string());
  command += " >" + Quote(stdoutTarget.empty() ? (io / "out").string() : stdoutTarget);
  command += " 2>" + Quote((io / "err").string());
  const int raw = std::system(command.c_str());
  CliOutcome outcome;
  outcome.Status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  outcome.Out = ReadFile(io / "out");
  outcome.Err = ReadFile(io / "err");
  return outcome;
}

// Runs the CLI in a fresh empty folder (no part files there), with nothing on standard input.
inline CliOutcome RunCliInEmptyFolder(const std::vector<std::string>& args) {
  TempDir folder;
  return RunCli(args, "", folder.Path());
}

}  // namespace veltrane::test
