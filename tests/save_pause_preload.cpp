// SPDX-License-Identifier: GPL-3.0-or-later
// Preloaded (LD_PRELOAD) into veltrane-cli by the tests that interrupt a save, so that the real
// program stops at a known point instead of racing a timer:
// - VELTRANE_TEST_PAUSE_FD=N: the first fsync of a regular file (the new file, whole, before it
//   gets the target's name) writes one byte to descriptor N and then waits for a signal for ever.
// - VELTRANE_TEST_NO_TMPFILE=1: opening with O_TMPFILE fails with EOPNOTSUPP, as on a file system
//   without unnamed files, so the save takes its named temporary file.
// - VELTRANE_TEST_STEPS_FD=N: each fsync of a file ('f') or a folder ('d'), each linkat ('l') and
//   each rename ('r') writes its letter to descriptor N, in the order they happen.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdlib>

namespace {

template <typename Function>
Function Next(const char* name) {
  return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

bool RefusesTmpFile(int flags) {
  return (flags & O_TMPFILE) == O_TMPFILE && std::getenv("VELTRANE_TEST_NO_TMPFILE") != nullptr;
}

mode_t ModeArgument(int flags, va_list arguments) {
  return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE
             ? static_cast<mode_t>(va_arg(arguments, int))
             : 0;
}

using Open = int (*)(const char*, int, ...);

// An open or open64 passed on to the next one, unless it asks for an unnamed file that is to
// be refused.
int OpenUnlessRefused(Open next, const char* path, int flags, mode_t mode) {
  if (RefusesTmpFile(flags)) {
    errno = EOPNOTSUPP;
    return -1;
  }
  return next(path, flags, mode);
}

void LogStep(char step) {
  if (const char* log = std::getenv("VELTRANE_TEST_STEPS_FD")) {
    (void)!::write(std::atoi(log), &step, 1);
  }
}

}  // namespace

extern "C" {

int rename(const char* from, const char* to) {
  using Rename = int (*)(const char*, const char*);
  static const Rename next = Next<Rename>("rename");
  LogStep('r');
  return next(from, to);
}

int linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags) {
  using Linkat = int (*)(int, const char*, int, const char*, int);
  static const Linkat next = Next<Linkat>("linkat");
  LogStep('l');
  return next(fromFolder, from, toFolder, to, flags);
}

int fsync(int fd) {
  using Fsync = int (*)(int);
  static const Fsync next = Next<Fsync>("fsync");
  struct stat info {};
  if (const char* report = std::getenv("VELTRANE_TEST_PAUSE_FD");
      report && ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
    const int out = std::atoi(report);
    (void)!::write(out, "p", 1);
    ::close(out);
    for (;;) ::pause();
  }
  if (::fstat(fd, &info) == 0) LogStep(S_ISDIR(info.st_mode) ? 'd' : 'f');
  return next(fd);
}

int open(const char* path, int flags, ...) {
  static const Open next = Next<Open>("open");
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = ModeArgument(flags, arguments);
  va_end(arguments);
  return OpenUnlessRefused(next, path, flags, mode);
}

int open64(const char* path, int flags, ...) {
  static const Open next = Next<Open>("open64");
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = ModeArgument(flags, arguments);
  va_end(arguments);
  return OpenUnlessRefused(next, path, flags, mode);
}

}  // extern "C"
