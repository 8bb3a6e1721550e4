// SPDX-License-Identifier: GPL-3.0-or-later
// veltrane-cli end to end: the real program in a child process.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/plate_limits.h"
#include "plate/tiles_conversion.h"
#include "plate/part_library.h"
#include "formats/ascii_stl.h"
#include "child_process.h"
#include "test_support.h"
#include "job_support.h"

namespace veltrane {
namespace {

using Outcome = test::CliOutcome;
using test::Quote;
using test::RunCli;

// The plate the window would save for `text`, built in this process.
std::string ExpectedStl(const std::string& text, int cols = 10) {
  scene::TGLScene scene;
  scene::TGLMaterialLibrary materials;
  plate::PartLibrary parts(test::DataDir());
  plate::ConversionState state;
  state.ColLength = cols;
  std::string status;
  plate::ConvertText(state, {&scene.Objects(), &materials, nullptr, &parts}, text, status);
  return formats::AsciiStlText(test::TilesJob(state.FreeForms));
}

TEST(Cli, StandardOutputAndOutputFileHoldTheSamePlate) {
  const Outcome piped = RunCli({"Hi"});
  EXPECT_EQ(piped.Status, 0);
  EXPECT_EQ(piped.Err, "Text converted in 3 cols and 1 rows.\n");
  EXPECT_EQ(piped.Out, ExpectedStl("Hi"));
  EXPECT_EQ(piped.Out.rfind("solid braille\r\n", 0), 0u);

  test::TempDir dir;
  const auto file = dir / "hi.stl";
  const Outcome written = RunCli({"--output", file.string(), "Hi"});
  EXPECT_EQ(written.Status, 0);
  EXPECT_EQ(written.Out, "");
  EXPECT_EQ(written.Err, "Text converted in 3 cols and 1 rows.\nFile : " + file.string() +
                             " saved successfully.\n");
  EXPECT_EQ(test::ReadFile(file), piped.Out);
}

// `-o -` is standard output, as `-` is for the input: no file named "-".
TEST(Cli, DashAsOutputIsStandardOutput) {
  test::TempDir dir;
  const Outcome dash = RunCli({"-o", "-", "Hi"}, "", dir.Path());
  EXPECT_EQ(dash.Status, 0);
  EXPECT_EQ(dash.Err, "Text converted in 3 cols and 1 rows.\n");
  EXPECT_EQ(dash.Out, ExpectedStl("Hi"));
  EXPECT_FALSE(std::filesystem::exists(dir / "-"));
}

// A read of standard input that fails is the run's error, never an empty plate "saved
// successfully"; an empty text given as an argument still makes the empty plate.
struct StdinCase {
  const char* Name;
  std::vector<std::string> Args;
  const char* Redirect;  // the shell's redirection of standard input
  const char* Error;
};

void PrintTo(const StdinCase& c, std::ostream* out) { *out << c.Name; }

class CliStdinErrorTest : public testing::TestWithParam<StdinCase> {};

TEST_P(CliStdinErrorTest, IsAnErrorAndWritesNothing) {
  test::TempDir dir;
  std::string command = Quote(VELTRANE_CLI);
  for (const std::string& arg : GetParam().Args) command += " " + Quote(arg);
  command += " -o " + Quote((dir / "y.stl").string()) + " " + GetParam().Redirect + " >" +
             Quote((dir / "out").string()) + " 2>" + Quote((dir / "err").string());
  const int raw = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(raw));
  EXPECT_EQ(WEXITSTATUS(raw), 1);
  EXPECT_EQ(test::ReadFile(dir / "err"), GetParam().Error);
  EXPECT_EQ(test::ReadFile(dir / "out"), "");
  EXPECT_FALSE(std::filesystem::exists(dir / "y.stl"));
}

const StdinCase kStdinErrors[] = {
    {"Closed", {"-"}, "<&-", "Standard input cannot be read: Bad file descriptor.\n"},
    {"ClosedWithoutText", {}, "<&-", "Standard input cannot be read: Bad file descriptor.\n"},
    {"Folder", {"-"}, "</tmp", "Standard input cannot be read: Is a directory.\n"},
    {"FolderForTheSolid", {"--solid", "-"}, "</tmp", "Standard input cannot be read: Is a directory.\n"},
};
INSTANTIATE_TEST_SUITE_P(Inputs, CliStdinErrorTest, testing::ValuesIn(kStdinErrors),
                         [](const auto& p) { return std::string(p.param.Name); });

TEST(Cli, RelativeOutputIsReportedWithItsFolder) {
  test::TempDir dir;
  const Outcome written = RunCli({"-q", "-o", "tag.stl", "a"}, "", dir.Path());
  EXPECT_EQ(written.Status, 0);
  EXPECT_EQ(written.Err, "");
  EXPECT_EQ(test::ReadFile(dir / "tag.stl"), ExpectedStl("a"));
  const Outcome loud = RunCli({"-o", "tag.stl", "a"}, "", dir.Path());
  EXPECT_NE(loud.Err.find("File : " + (dir / "tag.stl").string() + " saved successfully."),
            std::string::npos);
}

struct InputCase {
  const char* Name;
  std::vector<std::string> Args;
  std::string Input;
  std::string Text;  // what must have been converted
  int Cols;
  std::string Status;
};

void PrintTo(const InputCase& c, std::ostream* out) { *out << c.Name; }

class CliInputTest : public testing::TestWithParam<InputCase> {};

TEST_P(CliInputTest, ConvertsTheRightText) {
  const InputCase& c = GetParam();
  const Outcome outcome = RunCli(c.Args, c.Input);
  EXPECT_EQ(outcome.Status, 0) << outcome.Err;
  EXPECT_EQ(outcome.Err, c.Status);
  EXPECT_EQ(outcome.Out, ExpectedStl(c.Text, c.Cols));
}

const InputCase kInputs[] = {
    {"StdinWithoutText", {}, "Hi\n", "Hi", 10, "Text converted in 3 cols and 1 rows.\n"},
    {"StdinDash", {"-"}, "Hi\r\n", "Hi", 10, "Text converted in 3 cols and 1 rows.\n"},
    // The line break left ends the row; nothing after the last cell counts as a row.
    {"OnlyOneLineBreakDropped", {"-"}, "a\n\n", "a\n", 10, "Text converted in 1 cols and 1 rows.\n"},
    {"Cols", {"--cols", "1", "ab"}, "", "ab", 1, "Text converted in 1 cols and 2 rows.\n"},
    {"ShortCols", {"-c", "20", "ab"}, "", "ab", 20, "Text converted in 2 cols and 1 rows.\n"},
    {"Empty", {""}, "", "", 10, "Text converted in 0 cols and 0 rows.\n"},
    // Basic has no cell of its own for "-" and none at all for "é": the plate is as ever, and a
    // warning names each.
    {"TextAfterDoubleDash", {"--", "-5"}, "", "-5", 10,
     "Text converted in 3 cols and 1 rows.\nveltrane-cli: warning: Basic, a simplified code, "
     "writes a blank cell for \"-\" (U+002D) at line 1, column 1\n"},
    {"Utf8", {"caf\xC3\xA9"}, "", "caf", 10,
     "Text converted in 3 cols and 1 rows.\nveltrane-cli: warning: Basic, a simplified code, "
     "leaves out \"\xC3\xA9\" (U+00E9) at line 1, column 4\n"},
};
INSTANTIATE_TEST_SUITE_P(Inputs, CliInputTest, testing::ValuesIn(kInputs),
                         [](const auto& p) { return std::string(p.param.Name); });

struct BadArgsCase {
  const char* Name;
  std::vector<std::string> Args;
  const char* Reason;
};

void PrintTo(const BadArgsCase& c, std::ostream* out) { *out << c.Name; }

class CliBadArgsTest : public testing::TestWithParam<BadArgsCase> {};

TEST_P(CliBadArgsTest, ExitsWithTwoAReasonAndTheUsage) {
  const Outcome outcome = RunCli(GetParam().Args);
  EXPECT_EQ(outcome.Status, 2);
  EXPECT_EQ(outcome.Out, "");
  const std::string reason = std::string("veltrane-cli: ") + GetParam().Reason + "\n";
  EXPECT_EQ(outcome.Err.substr(0, reason.size()), reason);
  EXPECT_EQ(outcome.Err.substr(reason.size()).rfind("usage: veltrane-cli [-h] [--version] [-c N] [-o FILE]", 0), 0u)
      << outcome.Err;
}

// The usage after a bad argument names every option --help describes, with its value.
TEST(Cli, UsageNamesEveryOptionOfTheHelp) {
  const Outcome bad = RunCli({"--bogus"});
  const Outcome help = RunCli({"--help"});
  ASSERT_EQ(help.Status, 0);
  std::size_t options = 0;
  std::istringstream lines(help.Out);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t start = line.find_first_not_of(' ');
    if (start != 2 || line[start] != '-') continue;
    const std::string name = line.substr(start, line.find_first_of(", ", start) - start);
    ++options;
    EXPECT_NE(bad.Err.find("[" + name), std::string::npos) << name;
  }
  EXPECT_GT(options, 30u);
  EXPECT_NE(bad.Err.find("[--dot-diameter MM]"), std::string::npos);
  EXPECT_NE(bad.Err.find("[TEXT | -]\nveltrane-cli --help tells what each option does.\n"), std::string::npos);
}

const BadArgsCase kBadArgs[] = {
    {"ColsZero", {"--cols", "0", "a"}, "--cols: must be a whole number from 1 to 20, not \"0\""},
    {"ColsTooBig", {"--cols", "21", "a"}, "--cols: must be a whole number from 1 to 20, not \"21\""},
    {"ColsNotANumber", {"-c", "ten", "a"}, "--cols: must be a whole number from 1 to 20, not \"ten\""},
    {"ColsFraction", {"-c", "2.5", "a"}, "--cols: must be a whole number from 1 to 20, not \"2.5\""},
    {"UnknownOption", {"--bogus", "a"}, "The following argument was not expected: --bogus"},
    // An empty value was taken as no value and the default used.
    {"EmptyDotDiameter", {"--solid", "--dot-diameter", "", "a"}, "--dot-diameter: an empty value is not a value"},
    {"EmptyBase", {"--solid", "--base", "", "a"}, "--base: an empty value is not a value"},
    {"EmptyTable", {"--table", "", "a"}, "--table: an empty value is not a value"},
    {"EmptyOutput", {"-o", "", "a"}, "--output: an empty value is not a value"},
    {"EmptyParts", {"--parts", "", "a"}, "--parts: an empty value is not a value"},
    {"EmptyLetterHeight", {"--sign", "--letter-height", "", "a"}, "--letter-height: an empty value is not a value"},
    // Two outputs on one stream: the rows and the STL would run into each other.
    {"BrailleAndTheFileOnStandardOutput", {"--braille", "-o", "/dev/stdout", "Hi"},
     "--braille prints the rows on standard output, and --output /dev/stdout would write the file "
     "into it too: give --output another file"},
    {"BrailleAndDash", {"--braille", "-o", "-", "Hi"},
     "--braille prints the rows on standard output, and --output - would write the file into it "
     "too: give --output another file"},
    {"TwoTexts", {"a", "b"}, "The following argument was not expected: b"},
};
INSTANTIATE_TEST_SUITE_P(Args, CliBadArgsTest, testing::ValuesIn(kBadArgs),
                         [](const auto& p) { return std::string(p.param.Name); });

TEST(Cli, HelpAndVersionGoToStandardOutput) {
  const Outcome help = RunCli({"--help"});
  EXPECT_EQ(help.Status, 0);
  EXPECT_NE(help.Out.find("--cols"), std::string::npos);
  EXPECT_EQ(help.Err, "");
  const Outcome version = RunCli({"--version"});
  EXPECT_EQ(version.Status, 0);
  EXPECT_EQ(version.Out.rfind("veltrane-cli ", 0), 0u);
}

TEST(Cli, MissingPartFileFailsAndLeavesTheOldFile) {
  test::TempDir parts, out;
  test::CopyParts(parts.Path(), {plate::SupportPart});
  const auto file = out / "keep.stl";
  test::WriteFile(file, "precious");
  const Outcome outcome = RunCli({"--parts", parts.Path().string(), "-o", file.string(), "a"});
  EXPECT_EQ(outcome.Status, 1);
  EXPECT_EQ(outcome.Err, "File not found: \"" + (parts / plate::DotPart).string() + "\"\n");
  EXPECT_EQ(test::ReadFile(file), "precious");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(out.Path()),
                          std::filesystem::directory_iterator()),
            1);
}

// Part files that exist but cannot serve: the same stop as a missing one, with the reason, and
// nothing written to the output file or to standard output.
struct BadPartCase {
  const char* Name;
  std::function<void(const std::filesystem::path&)> Make;  // creates braille_dot.stl there
  std::string Reason;
};

void PrintTo(const BadPartCase& c, std::ostream* out) { *out << c.Name; }

std::function<void(const std::filesystem::path&)> DotBytes(std::string bytes) {
  return [bytes](const std::filesystem::path& path) { test::WriteFile(path, bytes); };
}

class CliBadPartTest : public testing::TestWithParam<BadPartCase> {};

TEST_P(CliBadPartTest, ExitsWithOneNamingThePartAndWritesNothing) {
  const BadPartCase& c = GetParam();
  test::TempDir parts, out;
  test::CopyParts(parts.Path(), {plate::SupportPart});
  const auto dot = parts / plate::DotPart;
  c.Make(dot);
  const std::string message = "Part file \"" + dot.string() + "\" " + c.Reason + ".\n";
  const auto file = out / "keep.stl";
  test::WriteFile(file, "precious");
  // `timeout`: a part that makes the program wait fails the test instead of hanging it.
  const Outcome saved = RunCli({"--parts", parts.Path().string(), "-o", file.string(), "a"}, "",
                               std::filesystem::temp_directory_path(), "timeout 60 ");
  EXPECT_EQ(saved.Status, 1);
  EXPECT_EQ(saved.Err, message);
  EXPECT_EQ(test::ReadFile(file), "precious");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(out.Path()),
                          std::filesystem::directory_iterator()),
            1);

  const Outcome piped = RunCli({"-q", "--parts", parts.Path().string(), "a"}, "",
                               std::filesystem::temp_directory_path(), "timeout 60 ");
  EXPECT_EQ(piped.Status, 1);
  EXPECT_EQ(piped.Out, "");
  EXPECT_EQ(piped.Err, message);
}

// A part planted in the current folder comes before the program's own: an empty one stops the
// conversion and is named by its full path.
TEST(Cli, EmptyPartPlantedInTheCurrentFolderFails) {
  test::TempDir folder;
  test::WriteFile(folder / plate::DotPart, "");
  const Outcome outcome = RunCli({"-q", "-o", "plate.stl", "a"}, "", folder.Path());
  EXPECT_EQ(outcome.Status, 1);
  EXPECT_EQ(outcome.Err,
            "Part file \"" + (folder / plate::DotPart).string() + "\" holds no triangle.\n");
  EXPECT_FALSE(std::filesystem::exists(folder / "plate.stl"));
}

const BadPartCase kBadParts[] = {
    {"Empty", DotBytes(""), "holds no triangle"},
    {"FacetWithoutEndloop",
     DotBytes("solid dot\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\n"
              "vertex 0 1 0\nendfacet\nendsolid dot\n"),
     "is not a valid mesh: End of Loop Not Found"},
    {"InfiniteVertex",
     DotBytes("solid dot\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 0 1e99 0\n"
              "vertex 0 1 0\nendloop\nendfacet\nendsolid dot\n"),
     "is not a valid mesh: Vertex not finite in facet 1"},
    {"Fifo",
     [](const std::filesystem::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
     "is not a regular file"},
    {"LinkToDevZero",
     [](const std::filesystem::path& path) { std::filesystem::create_symlink("/dev/zero", path); },
     "is not a regular file"},
};
INSTANTIATE_TEST_SUITE_P(Parts, CliBadPartTest, testing::ValuesIn(kBadParts),
                         [](const auto& p) { return std::string(p.param.Name); });

struct WriteFailureCase {
  const char* Name;
  std::string Target;  // the --output file, "{dir}" standing for a folder of the test's own (with a
                       // file "file" and a loop of links "loop"); empty: standard output goes to
                       // /dev/full
  const char* Message;  // likewise
  const char* Prefix = "";  // in front of the program
};

void PrintTo(const WriteFailureCase& c, std::ostream* out) { *out << c.Name; }

class CliWriteFailureTest : public testing::TestWithParam<WriteFailureCase> {};

// Each names the file and the system's reason beside the short text the window and the tests
// know: a read-only file system and a folder read "File access denied", a loop of links, a
// missing folder and a path through a file "Invalid filename", but the causes differ.
TEST_P(CliWriteFailureTest, ReportsTheFileAndTheCauseAndExitsWithOne) {
  const WriteFailureCase& c = GetParam();
  test::TempDir dir;
  test::WriteFile(dir / "file", "");
  std::filesystem::create_symlink("loop2", dir / "loop");
  std::filesystem::create_symlink("loop", dir / "loop2");
  auto expand = [&dir](std::string text) {
    for (std::size_t at; (at = text.find("{dir}")) != std::string::npos;) text.replace(at, 5, dir.Path().string());
    return text;
  };
  if (std::string(c.Prefix).find("unshare") != std::string::npos &&
      std::system("unshare -m true 2>/dev/null") != 0) {
    GTEST_SKIP() << "no mount namespaces here";
  }
  const Outcome outcome = c.Target.empty()
                              ? RunCli({"-q", "Hi"}, "", "/tmp", "", "/dev/full")
                              : RunCli({"-q", "-o", expand(c.Target), "Hi"}, "", "/tmp", expand(c.Prefix));
  EXPECT_EQ(outcome.Status, 1);
  EXPECT_EQ(outcome.Err, expand(c.Message) + "\n");
}

const WriteFailureCase kWriteFailures[] = {
    {"FullDisk", "/dev/full", "Disk full: \"/dev/full\": No space left on device."},
    {"FullStandardOutput", "", "Disk full."},
    {"MissingFolder", "/nonexistent-veltrane-folder/plate.stl",
     "Invalid filename: \"/nonexistent-veltrane-folder/plate.stl\": No such file or directory."},
    {"FolderAsTarget", "/tmp", "File access denied: \"/tmp\": Is a directory."},
    {"LoopOfLinks", "{dir}/loop", "Invalid filename: \"{dir}/loop\": Too many levels of symbolic links."},
    {"PathThroughAFile", "{dir}/file/x", "Invalid filename: \"{dir}/file/x\": Not a directory."},
    {"ProcFile", "/proc/version", "Invalid filename: \"/proc/version\": No such file or directory."},
    {"ReadOnlyFileSystem", "{dir}/ro/plate.stl",
     "File access denied: \"{dir}/ro/plate.stl\": Read-only file system.",
     "mkdir {dir}/ro && unshare -m sh -c 'mount -t tmpfs -o ro tmpfs {dir}/ro && exec \"$0\" \"$@\"' "},
    // The file size limit binds root too; SIGXFSZ is ignored, so the write's EFBIG is reported.
    {"FileSizeLimit", "{dir}/plate.stl", "I/O error 27: \"{dir}/plate.stl\": File too large.",
     "ulimit -f 100 && "},
};
INSTANTIATE_TEST_SUITE_P(Failures, CliWriteFailureTest, testing::ValuesIn(kWriteFailures),
                         [](const auto& p) { return std::string(p.param.Name); });

struct StreamTargetCase {
  const char* Name;
  const char* Target;  // "{log}": the log's own path
  const char* Stream;  // the standard stream appended to the log: "1" or "2"
};

void PrintTo(const StreamTargetCase& c, std::ostream* out) { *out << c.Name; }

class CliStreamTargetTest : public testing::TestWithParam<StreamTargetCase> {};

// `{ echo A; veltrane-cli -q Hi -o /dev/stdout; } >> build.log` keeps the log's first line: the
// plate is appended through the stream, the log is not replaced by a new file.
TEST_P(CliStreamTargetTest, AppendsToTheLogInsteadOfReplacingIt) {
  const StreamTargetCase& c = GetParam();
  test::TempDir dir;
  const auto log = dir / "build.log";
  test::WriteFile(log, "first run\n");
  const std::string target = c.Target == std::string("{log}") ? log.string() : c.Target;
  const std::string command = std::string("{ echo A >&") + c.Stream + "; " + Quote(VELTRANE_CLI) +
                              " -q --parts " + Quote(test::DataDir().string()) + " -o " +
                              Quote(target) + " Hi; } " + c.Stream + ">>" + Quote(log.string());
  EXPECT_EQ(std::system(command.c_str()), 0);
  EXPECT_TRUE(test::ReadFile(log) == "first run\nA\n" + ExpectedStl("Hi"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()),
                          std::filesystem::directory_iterator()),
            1);
}

const StreamTargetCase kStreamTargets[] = {
    {"DevStdout", "/dev/stdout", "1"},
    {"DevFd", "/dev/fd/1", "1"},
    {"ProcSelfFd", "/proc/self/fd/1", "1"},
    {"DevStderr", "/dev/stderr", "2"},
    {"TheLogItself", "{log}", "1"},
};
INSTANTIATE_TEST_SUITE_P(Targets, CliStreamTargetTest, testing::ValuesIn(kStreamTargets),
                         [](const auto& p) { return std::string(p.param.Name); });

// A closed standard output is reported with the system's own text, whether the plate goes to
// standard output or to a target that names it.
TEST(Cli, ClosedStandardOutputIsABadDescriptor) {
  const std::pair<std::string, std::string> runs[] = {
      {"", "I/O error 9: Bad file descriptor.\n"},
      {" -o /dev/stdout", "I/O error 9: \"/dev/stdout\": Bad file descriptor.\n"}};
  for (const auto& [output, message] : runs) {
    test::TempDir dir;
    const std::string command = Quote(VELTRANE_CLI) + " -q --parts " +
                                Quote(test::DataDir().string()) + output + " Hi >&- 2>" +
                                Quote((dir / "err").string());
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw)) << output;
    EXPECT_EQ(WEXITSTATUS(raw), 1) << output;
    EXPECT_EQ(test::ReadFile(dir / "err"), message) << output;
  }
}

std::set<std::string> Listing(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.insert(entry.path().filename());
  }
  return names;
}

// Whether the file system of `folder` can make unnamed files (O_TMPFILE).
bool HasUnnamedFiles(const std::filesystem::path& folder) {
  const int probe = ::open(folder.c_str(), O_TMPFILE | O_WRONLY, 0600);
  if (probe < 0) return false;
  ::close(probe);
  return true;
}

struct InterruptCase {
  const char* Name;
  bool NamedTemporary;  // the file system has no unnamed files: a hidden file takes the bytes
  int Signal;
};

void PrintTo(const InterruptCase& c, std::ostream* out) { *out << c.Name; }

class CliInterruptTest : public testing::TestWithParam<InterruptCase> {};

// The real program is stopped with its new plate whole but not yet named (see
// save_pause_preload.cpp), then gets the signal: it ends by that signal, the old plate is as it
// was and no temporary file is left beside it.
TEST_P(CliInterruptTest, LeavesTheOldPlateAndNoTemporaryFile) {
  const InterruptCase& c = GetParam();
  test::TempDir dir;
  if (!c.NamedTemporary && !HasUnnamedFiles(dir.Path())) {
    GTEST_SKIP() << "the temporary folder's file system has no unnamed files";
  }
  const auto target = dir / "plate.stl";
  test::WriteFile(target, "old plate");
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::close(ready[0]);
    ::setenv("LD_PRELOAD", VELTRANE_SAVE_PAUSE_PRELOAD, 1);
    ::setenv("ASAN_OPTIONS", "verify_asan_link_order=0:detect_leaks=0", 1);
    ::setenv("VELTRANE_TEST_PAUSE_FD", std::to_string(ready[1]).c_str(), 1);
    if (c.NamedTemporary) ::setenv("VELTRANE_TEST_NO_TMPFILE", "1", 1);
    const rlimit noCore{0, 0};  // SIGQUIT would leave a core file
    ::setrlimit(RLIMIT_CORE, &noCore);
    const std::string parts = test::DataDir().string();
    ::execl(VELTRANE_CLI, VELTRANE_CLI, "-q", "--parts", parts.c_str(), "-o", target.c_str(),
            "Hi", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(ready[1]);
  char byte = 0;
  const bool paused = ::read(ready[0], &byte, 1) == 1;
  ::close(ready[0]);
  if (paused) {
    // Stopped inside the save: the new bytes are there under a hidden name or under none.
    const std::set<std::string> during = Listing(dir.Path());
    EXPECT_EQ(during.size(), c.NamedTemporary ? 2u : 1u);
    EXPECT_EQ(during.count("plate.stl"), 1u);
    ::kill(pid, c.Signal);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(paused) << "the save never reached its sync";
  ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
  EXPECT_EQ(WTERMSIG(status), c.Signal);
  EXPECT_EQ(test::ReadFile(target), "old plate");
  EXPECT_EQ(Listing(dir.Path()), std::set<std::string>{"plate.stl"});
}

const InterruptCase kInterrupts[] = {
    {"UnnamedInterrupt", false, SIGINT},   {"UnnamedTerminate", false, SIGTERM},
    {"UnnamedHangUp", false, SIGHUP},      {"UnnamedKill", false, SIGKILL},
    {"NamedInterrupt", true, SIGINT},      {"NamedTerminate", true, SIGTERM},
    {"NamedHangUp", true, SIGHUP},
    {"UnnamedQuit", false, SIGQUIT},       {"NamedQuit", true, SIGQUIT},
};
INSTANTIATE_TEST_SUITE_P(Signals, CliInterruptTest, testing::ValuesIn(kInterrupts),
                         [](const auto& p) { return std::string(p.param.Name); });

struct SaveStepsCase {
  const char* Name;
  bool NamedTemporary;
  bool Replacing;
  const char* Steps;  // f: file synced, l: linked, r: renamed, d: folder synced
};

void PrintTo(const SaveStepsCase& c, std::ostream* out) { *out << c.Name; }

class CliSaveStepsTest : public testing::TestWithParam<SaveStepsCase> {};

// The file is synced before it gets the target's name, and the folder after, so a power cut
// after "saved successfully" can bring back neither the old file nor a half one.
TEST_P(CliSaveStepsTest, SyncsTheFileBeforeAndTheFolderAfterNamingIt) {
  const SaveStepsCase& c = GetParam();
  test::TempDir dir;
  if (!c.NamedTemporary && !HasUnnamedFiles(dir.Path())) {
    GTEST_SKIP() << "the temporary folder's file system has no unnamed files";
  }
  const auto target = dir / "plate.stl";
  if (c.Replacing) test::WriteFile(target, "old plate");
  const std::string environment =
      std::string("env LD_PRELOAD=") + VELTRANE_SAVE_PAUSE_PRELOAD +
      " ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0 VELTRANE_TEST_STEPS_FD=3 " +
      (c.NamedTemporary ? "VELTRANE_TEST_NO_TMPFILE=1 " : "");
  const std::string command = environment + Quote(VELTRANE_CLI) + " -q -o " +
                              Quote(target.string()) + " Hi 3>" + Quote((dir / "steps").string());
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(test::ReadFile(dir / "steps"), c.Steps);
  EXPECT_TRUE(test::ReadFile(target) == ExpectedStl("Hi"));
  EXPECT_EQ(Listing(dir.Path()), (std::set<std::string>{"plate.stl", "steps"}));
}

const SaveStepsCase kSaveSteps[] = {
    {"NewUnnamed", false, false, "fld"},  // linked straight to its name
    {"ReplacingUnnamed", false, true, "flrd"},
    {"NewNamed", true, false, "frd"},
    {"ReplacingNamed", true, true, "frd"},
};
INSTANTIATE_TEST_SUITE_P(Saves, CliSaveStepsTest, testing::ValuesIn(kSaveSteps),
                         [](const auto& p) { return std::string(p.param.Name); });

// Without unnamed files the hidden file takes the bytes and then the target's name: the plate is
// whole and nothing else stays.
TEST(Cli, SaveWithoutUnnamedFilesLeavesOnlyThePlate) {
  test::TempDir dir;
  const auto target = dir / "plate.stl";
  test::WriteFile(target, "old plate");
  const Outcome outcome = RunCli({"-q", "-o", target.string(), "Hi"}, "", "/tmp",
                                 std::string("env LD_PRELOAD=") + VELTRANE_SAVE_PAUSE_PRELOAD +
                                     " ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0"
                                     " VELTRANE_TEST_NO_TMPFILE=1 ");
  EXPECT_EQ(outcome.Status, 0) << outcome.Err;
  EXPECT_TRUE(test::ReadFile(target) == ExpectedStl("Hi"));
  EXPECT_EQ(Listing(dir.Path()), std::set<std::string>{"plate.stl"});
}

struct TooLongCase {
  const char* Name;
  std::vector<std::string> Options;
  bool OnStdin;
  std::string Text;
  std::string Message;
};

void PrintTo(const TooLongCase& c, std::ostream* out) { *out << c.Name; }

class CliTooLongTest : public testing::TestWithParam<TooLongCase> {};

// A text beyond the plate's limit is refused with its count and the limit before anything is
// built or written: exit 1, the old file as it was, nothing on standard output.
TEST_P(CliTooLongTest, RefusesWithTheCountAndKeepsTheOldFile) {
  const TooLongCase& c = GetParam();
  test::TempDir dir;
  const auto file = dir / "keep.stl";
  test::WriteFile(file, "precious");
  std::vector<std::string> args = c.Options;
  args.insert(args.end(), {"-o", file.string()});
  if (!c.OnStdin) args.push_back(c.Text);
  const Outcome outcome = RunCli(args, c.OnStdin ? c.Text + "\n" : "");
  EXPECT_EQ(outcome.Status, 1);
  EXPECT_EQ(outcome.Err, c.Message + "\n");
  EXPECT_TRUE(outcome.Out.empty());
  EXPECT_TRUE(test::ReadFile(file) == "precious");
  EXPECT_EQ(Listing(dir.Path()), std::set<std::string>{"keep.stl"});
}

std::string Repeated(const std::string& piece, std::size_t times) {
  std::string text;
  for (std::size_t i = 0; i < times; ++i) text += piece;
  return text;
}

const std::string kCellLimitMessage = "Text too long: " + std::to_string(core::kMaxPlateCells + 1) +
                                      " cells, a plate holds at most " +
                                      std::to_string(core::kMaxPlateCells) + " cells.";
const TooLongCase kTooLong[] = {
    // Each capital takes a capital sign and its letter.
    {"CapitalsInTheArgument", {}, false, std::string(core::kMaxPlateCells / 2, 'A') + "a",
     kCellLimitMessage},
    {"LettersOnStandardInput", {}, true, std::string(core::kMaxPlateCells + 1, 'b'),
     kCellLimitMessage},
    {"SolidPlate", {"--solid"}, true, std::string(core::kMaxPlateCells + 1, 'b'),
     kCellLimitMessage},
    // Letters that place nothing still take memory: the input is bounded in bytes too.
    {"BytesOnStandardInput", {}, true, Repeated("\xC3\xA9", core::kMaxTextBytes),
     "Text too long: more than the limit of " + std::to_string(core::kMaxTextBytes) + " bytes."},
};
INSTANTIATE_TEST_SUITE_P(Texts, CliTooLongTest, testing::ValuesIn(kTooLong),
                         [](const auto& p) { return std::string(p.param.Name); });

// An endless standard input ends in the same error instead of filling the memory.
TEST(Cli, EndlessStandardInputIsRefused) {
  test::TempDir dir;
  const std::string command = Quote(VELTRANE_CLI) + " -q </dev/zero >" +
                              Quote((dir / "out").string()) + " 2>" + Quote((dir / "err").string());
  const int raw = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(raw));
  EXPECT_EQ(WEXITSTATUS(raw), 1);
  EXPECT_EQ(test::ReadFile(dir / "err"), "Text too long: more than the limit of " +
                                             std::to_string(core::kMaxTextBytes) + " bytes.\n");
  EXPECT_EQ(test::ReadFile(dir / "out"), "");
}

// Control characters of a file name reach the terminal escaped; the file gets its real name.
TEST(Cli, StatusLineShowsControlCharactersEscaped) {
  test::TempDir dir;
  const std::string name = "a\x1b[31mred\x1b]0;title\x07\n.stl";
  const Outcome outcome = RunCli({"-o", (dir / name).string(), "a"});
  EXPECT_EQ(outcome.Status, 0);
  EXPECT_EQ(outcome.Err, "Text converted in 1 cols and 1 rows.\nFile : " + dir.Path().string() +
                             "/a\\x1B[31mred\\x1B]0;title\\x07\\x0A.stl saved successfully.\n");
  EXPECT_EQ(test::ReadFile(dir / name), ExpectedStl("a"));
}

// A right-to-left override in the text would turn the rest of the warning round on the
// terminal: it is shown escaped, as control characters are.
TEST(Cli, FormatCharactersInWarningsAreEscaped) {
  const Outcome outcome = RunCli({"-q", "--braille", "a\u202Eb\u200D"});
  EXPECT_EQ(outcome.Status, 0);
  EXPECT_EQ(outcome.Out, "⠁⠃\n");
  EXPECT_EQ(outcome.Err.find('\xE2'), std::string::npos) << outcome.Err;
  EXPECT_NE(outcome.Err.find("\"\\u202E\" (U+202E)"), std::string::npos) << outcome.Err;
  EXPECT_NE(outcome.Err.find("\"\\u200D\" (U+200D)"), std::string::npos) << outcome.Err;
}

TEST(Cli, ReadOnlyFolderIsDeniedToAnOrdinaryUser) {
  if (std::system("command -v runuser >/dev/null && id nobody >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "runuser or the user nobody is missing";
  }
  test::TempDir dir;
  chmod(dir.Path().c_str(), 0555);
  const auto file = dir / "plate.stl";
  const Outcome outcome =
      RunCli({"-q", "--parts", test::DataDir().string(), "-o", file.string(), "Hi"}, "", "/tmp",
             "runuser -u nobody -- ");
  EXPECT_EQ(outcome.Status, 1);
  EXPECT_EQ(outcome.Err, "File access denied: \"" + file.string() + "\": Permission denied.\n");
  EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
}  // namespace veltrane

namespace veltrane {
namespace {

// --- braille rows and layout ------------------------------------------------------------------

// The built-in table: capital sign ⠠ (dot 6), h ⠓ (1 2 5), i ⠊ (2 4), a ⠁, b ⠃, c ⠉, d ⠙.
TEST(CliBraille, AloneReadsNoPartFile) {
  test::TempDir noParts;
  const Outcome outcome =
      RunCli({"--braille", "--parts", noParts.Path().string(), "-"}, "Hi\nab\n", noParts.Path());
  EXPECT_EQ(outcome.Status, 0) << outcome.Err;
  EXPECT_EQ(outcome.Out, "⠠⠓⠊\n⠁⠃\n");
  EXPECT_EQ(outcome.Err, "Text converted in 3 cols and 2 rows.\n");
}

TEST(CliBraille, WithOutputWritesThePlateAndPrintsTheRows) {
  test::TempDir dir;
  const auto file = dir / "ab.stl";
  const Outcome outcome = RunCli({"-q", "--braille", "-o", file.string(), "a\r\n\r\nb"});
  EXPECT_EQ(outcome.Status, 0) << outcome.Err;
  EXPECT_EQ(outcome.Out, "⠁\n\n⠃\n");
  EXPECT_EQ(test::ReadFile(file), ExpectedStl("a\n\nb"));
}

TEST(CliBraille, FullStandardOutputIsAnError) {
  const Outcome outcome = RunCli({"-q", "--braille", "Hi"}, "", "/tmp", "", "/dev/full");
  EXPECT_EQ(outcome.Status, 1);
  EXPECT_EQ(outcome.Err, "Disk full.\n");
}

TEST(CliBraille, WordWrapKeepsWordsWholeInTheRowsAndThePlate) {
  const Outcome rows = RunCli({"--braille", "--wrap", "words", "-c", "4", "abc da"});
  EXPECT_EQ(rows.Status, 0) << rows.Err;
  EXPECT_EQ(rows.Out, "⠁⠃⠉\n⠙⠁\n");
  EXPECT_EQ(rows.Err, "Text converted in 3 cols and 2 rows.\n");
  const Outcome cells = RunCli({"-q", "--braille", "--wrap", "cells", "-c", "4", "abc da"});
  EXPECT_EQ(cells.Out, "⠁⠃⠉⠀\n⠙⠁\n");

  const Outcome stl = RunCli({"-q", "--wrap", "words", "-c", "4", "abc da"});
  // Word wrap only moves whole cells: the same plate as the text broken by hand.
  EXPECT_EQ(stl.Out, ExpectedStl("abc\nda", 4));
}

TEST(CliBraille, UnknownWrapModeIsABadArgument) {
  const Outcome outcome = RunCli({"--wrap", "lines", "a"});
  EXPECT_EQ(outcome.Status, 2);
  EXPECT_EQ(outcome.Out, "");
  EXPECT_EQ(outcome.Err.rfind("veltrane-cli: --wrap: lines not in {cells,words}\n", 0), 0u);
}

}  // namespace
}  // namespace veltrane

namespace veltrane {
namespace {

// --- liblouis tables --------------------------------------------------------------------------

// UEB grade 2: capital sign ⠠, "world" ⠸⠺, numeric indicator ⠼ with d b for 42.
TEST(CliTable, TranslatesWithTheNamedTable) {
  const Outcome outcome = RunCli({"--braille", "--table", "en-ueb-g2.ctb", "-c", "20"},
                                 "Hello World 42\n");
  EXPECT_EQ(outcome.Status, 0) << outcome.Err;
  EXPECT_EQ(outcome.Out, "⠠⠓⠑⠇⠇⠕⠀⠠⠸⠺⠀⠼⠙⠃\n");
  EXPECT_EQ(outcome.Err, "Text converted in 14 cols and 1 rows.\n");
}

TEST(CliTable, UnknownTableExitsWithTwoBeforeAnythingIsWritten) {
  test::TempDir dir;
  const auto file = dir / "keep.stl";
  test::WriteFile(file, "precious");
  const Outcome outcome = RunCli({"--table", "xx-none.ctb", "-o", file.string(), "a"});
  EXPECT_EQ(outcome.Status, 2);
  EXPECT_EQ(outcome.Out, "");
  // Only our own line: liblouis's log stays off the terminal.
  EXPECT_EQ(outcome.Err,
            "The braille table \"xx-none.ctb\" cannot be used: Cannot resolve table "
            "'xx-none.ctb'\n");
  EXPECT_EQ(test::ReadFile(file), "precious");
}

// Table files liblouis would crash on (a device, a table that includes itself) or hang on (a
// FIFO): refused at once, naming the file and why, before anything is written. `timeout` turns a
// hang into a failure.
struct HostileTableCase {
  const char* Name;
  const char* Table;    // in the test's folder, which holds the files below
  const char* Message;  // "@" stands for the folder
};

void PrintTo(const HostileTableCase& c, std::ostream* out) { *out << c.Name; }

class CliHostileTableTest : public testing::TestWithParam<HostileTableCase> {};

TEST_P(CliHostileTableTest, ExitsWithTwoNamingTheFileAndWritesNothing) {
  test::TempDir dir;
  test::WriteFile(dir / "self.ctb", "include self.ctb\n");
  test::WriteFile(dir / "zero.ctb", "include /dev/zero\n");
  test::WriteFile(dir / "pipe.ctb", "include fifo.ctb\n");
  ASSERT_EQ(mkfifo((dir / "fifo.ctb").c_str(), 0644), 0);
  const auto file = dir / "keep.stl";
  test::WriteFile(file, "precious");
  auto expand = [&dir](std::string text) {
    for (std::size_t at; (at = text.find('@')) != std::string::npos;) {
      text.replace(at, 1, dir.Path().string());
    }
    return text;
  };
  const Outcome outcome = RunCli({"--table", expand(GetParam().Table), "Hi", "-o", file.string()},
                                 "", dir.Path(), "timeout 60 ");
  EXPECT_EQ(outcome.Status, 2);
  EXPECT_EQ(outcome.Out, "");
  EXPECT_EQ(outcome.Err, expand(GetParam().Message));
  EXPECT_EQ(test::ReadFile(file), "precious");
}

const HostileTableCase kHostileTables[] = {
    {"Device", "/dev/zero",
     "The braille table \"/dev/zero\" cannot be used: /dev/zero is a character device, not a "
     "regular file.\n"},
    {"IncludesItself", "./self.ctb",
     "The braille table \"./self.ctb\" cannot be used: ./self.ctb:1: the table includes "
     "itself.\n"},
    {"IncludesADevice", "zero.ctb",
     "The braille table \"zero.ctb\" cannot be used: /dev/zero is a character device, not a "
     "regular file.\n"},
    {"Fifo", "fifo.ctb",
     "The braille table \"fifo.ctb\" cannot be used: fifo.ctb is a FIFO, not a regular file.\n"},
    {"IncludesAFifo", "@/pipe.ctb",
     "The braille table \"@/pipe.ctb\" cannot be used: @/fifo.ctb is a FIFO, not a regular "
     "file.\n"},
};
INSTANTIATE_TEST_SUITE_P(Tables, CliHostileTableTest, testing::ValuesIn(kHostileTables),
                         [](const auto& p) { return std::string(p.param.Name); });

// liblouis reads every file of its table folders for the list: a FIFO there is left out, not
// waited for.
TEST(CliTable, ListTablesPassesOverWhatIsNotARegularFile) {
  test::TempDir dir;
  ::chmod(dir.Path().c_str(), 0755);
  std::filesystem::copy_file(std::filesystem::path(VELTRANE_LOUIS_TABLES_DIR) / "de-g1.ctb",
                             dir / "de-g1.ctb");
  ASSERT_EQ(mkfifo((dir / "fifo.ctb").c_str(), 0644), 0);
  std::filesystem::create_symlink("/dev/zero", dir / "zero.ctb");
  const Outcome outcome = RunCli({"--list-tables"}, "", "/tmp",
                                 "LOUIS_TABLEPATH=" + Quote(dir.Path().string()) + " timeout 60 ");
  EXPECT_EQ(outcome.Status, 0);
  EXPECT_EQ(outcome.Err, "");
  // Basic, which needs no table, and the one table of the folder.
  EXPECT_EQ(outcome.Out, "basic\ten\tuncontracted\tBasic\t6-dot\n"
                         "de-g1.ctb\tde\tgrade 1\tGerman grade 1\t6-dot\n");
}

TEST(CliTable, EightDotCellIsRefusedBeforeAnythingIsBuilt) {
  test::TempDir dir;
  const auto file = dir / "plate.stl";
  const Outcome outcome = RunCli({"--table", "en-us-comp8.ctb", "-o", file.string(), "Hi"});
  EXPECT_EQ(outcome.Status, 1);
  EXPECT_EQ(outcome.Err,
            "The braille table en-us-comp8.ctb writes \"H\" (U+0048) with dot 7 or 8, which a "
            "six-dot plate cannot hold.\n");
  EXPECT_FALSE(std::filesystem::exists(file));
}

// A character the table does not define (en-us-g2 has no euro sign) stops the run before
// anything is written: exit status 1, the character named with its line and column.
TEST(CliTable, UndefinedCharacterIsAnErrorNamingItsPlace) {
  test::TempDir dir;
  const auto file = dir / "keep.stl";
  test::WriteFile(file, "precious");
  const std::string message =
      "The braille table en-us-g2.ctb has no braille for \"\u20AC\" (U+20AC) at line 2, column "
      "1.\nveltrane-cli: --undefined drop leaves them out.\n";
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--table", "en-us-g2.ctb", "-o", file.string(), "-"},
        std::vector<std::string>{"--table", "en-us-g2.ctb", "--braille", "-"},
        std::vector<std::string>{"--table", "en-us-g2.ctb", "--solid", "-o", file.string(), "-"}}) {
    const Outcome outcome = RunCli(args, "Price\n\u20AC5\n");
    EXPECT_EQ(outcome.Status, 1);
    EXPECT_EQ(outcome.Out, "");
    EXPECT_EQ(outcome.Err, message);
    EXPECT_EQ(test::ReadFile(file), "precious");
  }
}

// --undefined drop leaves them out and names them in a warning, which --quiet keeps. fr-bfu-g2's
// own undefined rule would have put a blank for the smiley: " ok" is what remains, its space
// the row's indent (o ⠕, k ⠅).
TEST(CliTable, UndefinedDropLeavesThemOutWithAWarning) {
  const Outcome outcome = RunCli(
      {"--braille", "--undefined", "drop", "--table", "fr-bfu-g2.ctb", "-"}, "\u263A ok");
  EXPECT_EQ(outcome.Status, 0) << outcome.Err;
  EXPECT_EQ(outcome.Out, "⠀⠕⠅\n");
  EXPECT_EQ(outcome.Err, "Text converted in 3 cols and 1 rows.\n"
                         "veltrane-cli: warning: Left out, not in the braille table fr-bfu-g2.ctb: "
                         "\"\u263A\" (U+263A) at line 1, column 1\n");
  const Outcome quiet = RunCli(
      {"-q", "--braille", "--undefined", "drop", "--table", "fr-bfu-g2.ctb", "\u263A ok"});
  EXPECT_EQ(quiet.Err.rfind("veltrane-cli: warning: Left out", 0), 0u);
  const Outcome bad = RunCli({"--undefined", "skip", "a"});
  EXPECT_EQ(bad.Status, 2);
}

// With a table the rows break as the braille code allows, words kept whole by default: "World"
// (⠠⠸⠺) and 12345 (⠼⠁⠃⠉⠙⠑) move whole; "Superintendent's" (⠠⠎⠥⠏⠻⠔⠞⠢⠙⠢⠞⠄⠎) is divided at
// its syllables as far as the row holds ("superinten-dent's"), with the hyphen ⠤; --wrap cells
// divides "information" (⠔⠿⠍⠁⠰⠝) where it crosses the row's end, marked the same way, at
// "inform-ation" (whose halves keep their cells; "informa-tion" would start the row with ⠰⠝).
// Each division is named.
TEST(CliTable, RowsBreakWhereBrailleAllowsAndDivisionsAreNamed) {
  struct Case {
    std::vector<std::string> Args;
    std::string Rows, Err;
  };
  const Case cases[] = {
      {{"--cols", "9", "Hello World"}, "⠠⠓⠑⠇⠇⠕\n⠠⠸⠺\n", "Text converted in 6 cols and 2 rows.\n"},
      {{"--cols", "7", "Room 12345"}, "⠠⠗⠕⠕⠍\n⠼⠁⠃⠉⠙⠑\n", "Text converted in 6 cols and 2 rows.\n"},
      {{"--cols", "12", "Superintendent's Office"}, "⠠⠎⠥⠏⠻⠔⠞⠢⠤\n⠙⠢⠞⠄⠎⠀⠠⠷⠋⠊⠉⠑\n",
       "Text converted in 12 cols and 2 rows.\nveltrane-cli: warning: Divided between rows: "
       "\"Superintendent's\"\n"},
      {{"--wrap", "cells", "--cols", "9", "abc information"}, "⠁⠃⠉⠀⠔⠿⠍⠤\n⠁⠰⠝\n",
       "Text converted in 8 cols and 2 rows.\nveltrane-cli: warning: Divided between rows: "
       "\"information\"\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args{"--braille", "--table", "en-ueb-g2.ctb"};
    args.insert(args.end(), c.Args.begin(), c.Args.end());
    const Outcome outcome = RunCli(args);
    EXPECT_EQ(outcome.Status, 0) << outcome.Err;
    EXPECT_EQ(outcome.Out, c.Rows) << c.Args.back();
    EXPECT_EQ(outcome.Err, c.Err) << c.Args.back();
  }
}

// The list is the window's (its names, Basic first and the popular tables in the selector's
// order), the tables that write dot 7 or 8 marked and last: de-de-comp8 says so in its metadata,
// Es-Es-G0 says nothing but writes its capitals with dot 7.
TEST(CliTable, ListTablesPrintsWhatTheWindowOffers) {
  const Outcome outcome = RunCli({"--list-tables"});
  EXPECT_EQ(outcome.Status, 0);
  EXPECT_EQ(outcome.Err, "");
  EXPECT_EQ(outcome.Out.rfind("basic\ten\tuncontracted\tBasic\t6-dot\n"
                              "en-ueb-g1.ctb\ten\tgrade 1\tEnglish UEB grade 1\t6-dot\n"
                              "en-ueb-g2.ctb\ten\tgrade 2\tEnglish UEB grade 2\t6-dot\n"
                              "de-g1.ctb\tde\tgrade 1\tGerman grade 1\t6-dot\n",
                              0),
            0u);
  for (const char* line : {"\nes-g1.ctb\tes\tgrade 1\tSpanish grade 1\t6-dot\n",
                           "\nsv-g2.ctb\tsv\tgrade 2\tSwedish contracted braille\t6-dot\n",
                           "\nde-de-comp8.ctb\tde\t-\tGerman 8-dot computer braille\t8-dot\n",
                           "\nEs-Es-G0.utb\tes\t-\tSpanish computer braille\t8-dot\n"}) {
    EXPECT_NE(outcome.Out.find(line), std::string::npos) << line;
  }
  const std::size_t firstEightDot = outcome.Out.find("\t8-dot\n");
  ASSERT_NE(firstEightDot, std::string::npos);
  EXPECT_EQ(outcome.Out.find("\t6-dot\n", firstEightDot), std::string::npos);
}

// A table named without its suffix is found with it; a name that finds none is an error naming
// the installed tables of the nearest names.
TEST(CliTable, TableNamesWithoutSuffixAreFoundOrTheNearestSuggested) {
  const Outcome bare = RunCli({"-q", "--braille", "--table", "en-ueb-g2", "Hello World"});
  EXPECT_EQ(bare.Status, 0) << bare.Err;
  EXPECT_EQ(bare.Out, "⠠⠓⠑⠇⠇⠕⠀⠠⠸⠺\n");
  struct Case {
    const char* Table;
    const char* Nearest;
  };
  for (const Case& c : {Case{"en-ueb-g3", "tables of the nearest names are en-ueb-g1.ctb and "
                                           "en-ueb-g2.ctb"},
                        Case{"en-ueb-g2.ctx", "table of the nearest name is en-ueb-g2.ctb"}}) {
    const Outcome outcome = RunCli({"--table", c.Table, "a"});
    EXPECT_EQ(outcome.Status, 2);
    EXPECT_EQ(outcome.Out, "");
    EXPECT_EQ(outcome.Err, std::string("The braille table \"") + c.Table +
                               "\" cannot be used: Cannot resolve table '" + c.Table +
                               "'; the installed " + c.Nearest + ".\n");
  }
}

// The tables' folder hidden in a mount namespace of its own, as if liblouis-data were missing.
TEST(CliTable, MissingTableFolderIsAClearError) {
  const std::string tables = VELTRANE_LOUIS_TABLES_DIR;
  const std::string parent = std::filesystem::path(tables).parent_path().string();
  test::TempDir empty;
  chmod(empty.Path().c_str(), 0755);
  const std::string hide =
      "unshare -m sh -c 'mount --bind " + Quote(empty.Path().string()) + " " + Quote(parent) +
      " && exec \"$0\" \"$@\"' ";
  if (std::system(("unshare -m true 2>/dev/null")) != 0) {
    GTEST_SKIP() << "no mount namespaces here";
  }
  const std::string message = "The braille tables are missing: the folder " + tables +
                              " does not exist; install liblouis-data.\n";
  const Outcome list = RunCli({"--list-tables"}, "", "/tmp", hide);
  EXPECT_EQ(list.Status, 1);
  EXPECT_EQ(list.Err, message);
  const Outcome table = RunCli({"--table", "en-ueb-g2.ctb", "a"}, "", "/tmp", hide);
  EXPECT_EQ(table.Status, 1);
  EXPECT_EQ(table.Err, message);
  const Outcome basic = RunCli({"-q", "--braille", "a"}, "", "/tmp", hide);
  EXPECT_EQ(basic.Status, 0);
  EXPECT_EQ(basic.Out, "⠁\n");
}

}  // namespace
}  // namespace veltrane
