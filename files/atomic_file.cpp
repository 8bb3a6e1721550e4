// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/atomic_file.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "files/errors.h"
#include "files/file_descriptor.h"
#include "files/pending_files.h"

namespace veltrane::files {
namespace {

[[noreturn]] void Fail(int errorNumber) { throw EInOutError::FromErrno(errorNumber); }

// A file that cannot be created because a folder on its path is missing has an invalid name,
// not a missing file; the system's own reason stays with it.
[[noreturn]] void FailCreating(int errorNumber) {
  if (errorNumber != ENOENT) Fail(errorNumber);
  throw EInOutError::FromErrno(ENOTDIR).Because(ENOENT);
}

// Where the bytes of a save go.
struct Destination {
  enum class Kind {
    New,         // no file by that name yet: created
    Replace,     // a regular file: replaced by a whole new one
    InPlace,     // a device, a pipe, another process's descriptor: opened and written
    Descriptor,  // one of this process's open descriptors: written through it
  };
  Kind kind = Kind::New;
  std::string path;    // New, Replace: the file in its resolved folder; InPlace: what to open
  std::string folder;  // New, Replace: the resolved folder
  int fd = -1;         // Descriptor
  int openFlags = 0;   // InPlace: added to O_WRONLY
  struct stat existing {};  // Replace
};

bool AllDigits(const std::string& text) {
  if (text.empty() || text.size() > 9) return false;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// Whether `folder` (resolved) is a process's descriptor folder in /proc: /proc/<pid>/fd or
// /proc/<pid>/task/<tid>/fd. `pid` receives the process.
bool IsDescriptorFolder(const std::string& folder, long& pid) {
  constexpr char kProc[] = "/proc/";
  if (folder.rfind(kProc, 0) != 0) return false;
  std::string rest = folder.substr(sizeof kProc - 1);
  const std::size_t slash = rest.find('/');
  if (slash == std::string::npos || !AllDigits(rest.substr(0, slash))) return false;
  pid = std::atol(rest.substr(0, slash).c_str());
  rest = rest.substr(slash);
  if (rest.rfind("/task/", 0) == 0) {
    const std::size_t end = rest.find('/', 6);
    if (end == std::string::npos || !AllDigits(rest.substr(6, end - 6))) return false;
    rest = rest.substr(end);
  }
  if (rest != "/fd") return false;
  struct statfs info {};
  return ::statfs(folder.c_str(), &info) == 0 && info.f_type == PROC_SUPER_MAGIC;
}

// Standard output or standard error, when it is already writing the regular file `info`.
int StandardStreamWriting(const struct stat& info) {
  for (const int fd : {STDOUT_FILENO, STDERR_FILENO}) {
    struct stat stream {};
    if (::fstat(fd, &stream) == 0 && S_ISREG(stream.st_mode) && stream.st_dev == info.st_dev &&
        stream.st_ino == info.st_ino) {
      return fd;
    }
  }
  return -1;
}

// Follows `fileName` link by link, as opening it for writing with O_CREAT would, to what the
// save must write: a dangling link names the file to create.
Destination Resolve(const std::string& fileName) {
  if (fileName.empty()) FailCreating(ENOENT);
  std::string current = fileName;
  for (int hop = 0; hop < 40; ++hop) {
    const std::filesystem::path path = current;
    const std::string base = path.filename().string();
    if (base.empty() || base == "." || base == "..") {
      // A name that can only be a folder.
      struct stat info {};
      if (::stat(current.c_str(), &info) != 0) FailCreating(errno);
      Fail(S_ISDIR(info.st_mode) ? EISDIR : ENOTDIR);
    }
    const std::string parent = path.has_parent_path() ? path.parent_path().string() : ".";
    const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(parent.c_str(), nullptr),
                                                               &std::free);
    if (!resolved) FailCreating(errno);
    const std::string folder = resolved.get();
    const std::string full = (folder == "/" ? "" : folder) + "/" + base;

    long pid = 0;
    if (AllDigits(base) && IsDescriptorFolder(folder, pid)) {
      // An open descriptor by its name: written through, never replaced behind its back.
      Destination destination;
      if (pid == static_cast<long>(::getpid())) {
        destination.kind = Destination::Kind::Descriptor;
        destination.fd = std::atoi(base.c_str());
        if (::fcntl(destination.fd, F_GETFL) < 0) Fail(errno);
      } else {
        destination.kind = Destination::Kind::InPlace;
        destination.path = full;
        destination.openFlags = O_APPEND;
      }
      return destination;
    }

    struct stat info {};
    if (::lstat(full.c_str(), &info) != 0) {
      if (errno != ENOENT) FailCreating(errno);
      Destination destination;
      destination.path = full;
      destination.folder = folder;
      return destination;
    }
    if (S_ISLNK(info.st_mode)) {
      std::string link(PATH_MAX, '\0');
      const ssize_t length = ::readlink(full.c_str(), link.data(), link.size());
      if (length < 0) Fail(errno);
      if (static_cast<std::size_t>(length) >= link.size()) Fail(ENAMETOOLONG);
      link.resize(static_cast<std::size_t>(length));
      current = link.front() == '/' ? link : folder + "/" + link;
      continue;
    }
    if (S_ISDIR(info.st_mode)) Fail(EISDIR);

    Destination destination;
    if (const int stream = StandardStreamWriting(info); stream >= 0) {
      destination.kind = Destination::Kind::Descriptor;
      destination.fd = stream;
    } else if (!S_ISREG(info.st_mode)) {
      destination.kind = Destination::Kind::InPlace;
      destination.path = full;
    } else {
      destination.kind = Destination::Kind::Replace;
      destination.path = full;
      destination.folder = folder;
      destination.existing = info;
    }
    return destination;
  }
  Fail(ELOOP);
}

// The new file's bytes until they get the target's name: an unnamed file in the target's folder
// where the file system has them (nothing can outlive the process), otherwise a hidden file
// beside the target (".<name>.<tag>~") that the programs' signal handlers remove
// (files/pending_files.h).
class PendingFile {
 public:
  PendingFile(const std::string& folder, const std::string& target, mode_t mode)
      : m_folder(folder), m_target(target) {
    if (::access("/proc/self/fd", X_OK) == 0) {
      const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
      if (fd >= 0) {
        m_fd = fd;
        return;
      }
      // EISDIR comes from kernels that do not know O_TMPFILE, EOPNOTSUPP from file systems
      // without it.
      if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) FailCreating(errno);
    }
    m_fd = CreateNamed(mode);
  }

  ~PendingFile() {
    if (m_fd >= 0) ::close(m_fd);
    RemoveName();
  }
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;

  int Fd() const { return m_fd; }

  // Syncs and closes the file and gives it the target's name, replacing any file there.
  void Commit(bool replacing) {
    if (::fsync(m_fd) != 0 && errno != EINVAL && errno != EROFS) Fail(errno);
    if (m_name.empty()) {
      // The unnamed file gets a name: the target's own when there is none yet, otherwise a
      // hidden one that is then renamed over the target.
      if (!replacing) {
        if (Link(m_target)) {
          CloseNow();
          return;
        }
        if (errno != EEXIST) Fail(errno);  // EEXIST: another save got there first
      }
      LinkUnderHiddenName();
    }
    CloseNow();
    if (::rename(m_name.c_str(), m_target.c_str()) != 0) Fail(errno);
    RemoveName(false);
  }

 private:
  std::string HiddenName() {
    // Keep the name well inside the file system's limit however long the target's name is.
    const std::string base = std::filesystem::path(m_target).filename().string().substr(0, 200);
    static std::uint64_t sequence = 0;
    const auto now =
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    const std::uint64_t tag = (now ^ (static_cast<std::uint64_t>(::getpid()) << 40)) + ++sequence;
    char suffix[24];
    std::snprintf(suffix, sizeof suffix, ".%012llx~",
                  static_cast<unsigned long long>(tag & 0xffffffffffffull));
    return m_folder + "/." + base + suffix;
  }

  int CreateNamed(mode_t mode) {
    for (int attempt = 0; attempt < 100; ++attempt) {
      std::string name = HiddenName();
      // Known to the signal handlers before it exists, so no moment leaves it unguarded.
      m_guard = std::make_unique<PendingFileGuard>(name);
      const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
      if (fd >= 0) {
        m_name = std::move(name);
        return fd;
      }
      m_guard.reset();
      if (errno != EEXIST) FailCreating(errno);
    }
    Fail(EEXIST);
  }

  bool Link(const std::string& name) {
    const std::string self = "/proc/self/fd/" + std::to_string(m_fd);
    return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
  }

  void LinkUnderHiddenName() {
    for (int attempt = 0; attempt < 100; ++attempt) {
      std::string name = HiddenName();
      m_guard = std::make_unique<PendingFileGuard>(name);
      if (Link(name)) {
        m_name = std::move(name);
        return;
      }
      m_guard.reset();
      if (errno != EEXIST) Fail(errno);
    }
    Fail(EEXIST);
  }

  void CloseNow() {
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0 && errno != EINTR) Fail(errno);
  }

  void RemoveName(bool unlink = true) {
    if (unlink && !m_name.empty()) ::unlink(m_name.c_str());
    m_name.clear();
    m_guard.reset();
  }

  std::string m_folder;
  std::string m_target;
  int m_fd = -1;
  std::string m_name;  // the hidden name while the file has one
  std::unique_ptr<PendingFileGuard> m_guard;
};

// Makes the folder's new entry durable, so that after a power cut the target holds the new file.
void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;  // a folder we may not read cannot be synced; the file itself was
  FileDescriptor handle(fd);
  if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS && errno != EBADF) Fail(errno);
}

void WriteInPlace(const Destination& destination, const DescriptorWriter& write) {
  const int fd = ::open(destination.path.c_str(),
                        O_WRONLY | O_CLOEXEC | O_NOCTTY | destination.openFlags);
  if (fd < 0) Fail(errno);
  FileDescriptor file(fd);
  write(fd);
  if (const int error = file.Close()) Fail(error);
}

void SaveAtomically(const std::string& fileName, const DescriptorWriter& write) {
  const Destination destination = Resolve(fileName);
  switch (destination.kind) {
    case Destination::Kind::Descriptor:
      write(destination.fd);
      return;
    case Destination::Kind::InPlace:
      WriteInPlace(destination, write);
      return;
    case Destination::Kind::New:
    case Destination::Kind::Replace:
      break;
  }

  const bool replacing = destination.kind == Destination::Kind::Replace;
  const struct stat& existing = destination.existing;
  // A file we could not open for writing is not ours to replace either.
  if (replacing && ::faccessat(AT_FDCWD, destination.path.c_str(), W_OK, AT_EACCESS) != 0) {
    Fail(errno);
  }
  // A new file: the process's umask applies as for any created file.
  const mode_t mode = replacing ? existing.st_mode & 07777 : 0666;
  PendingFile file(destination.folder, destination.path, mode & 0777);
  if (replacing) {
    // Best effort: some file systems keep no modes or owners, which is no reason to fail.
    (void)::fchmod(file.Fd(), mode);
    if (existing.st_uid != ::geteuid() || existing.st_gid != ::getegid()) {
      (void)::fchown(file.Fd(), existing.st_uid, existing.st_gid);
      (void)::fchmod(file.Fd(), mode);
    }
  }
  write(file.Fd());
  file.Commit(replacing);
  SyncFolder(destination.folder);
}

}  // namespace

void WriteFileAtomically(const std::string& fileName, const DescriptorWriter& write) {
  try {
    SaveAtomically(fileName, write);
  } catch (const EInOutError& error) {
    // Named by the file it happened to, as the caller gave it.
    if (error.HasPath()) throw;
    throw error.At(fileName);
  }
}

}  // namespace veltrane::files
