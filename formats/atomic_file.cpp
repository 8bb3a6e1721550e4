#include "formats/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "formats/errors.h"
#include "formats/file_descriptor.h"

namespace veltrane::formats {
namespace {

[[noreturn]] void Fail(int errorNumber) { throw EInOutError::FromErrno(errorNumber); }

// Removes the temporary file on every way out unless it was renamed.
class TemporaryFile {
 public:
  TemporaryFile() = default;
  ~TemporaryFile() {
    if (!m_path.empty()) ::unlink(m_path.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  // Creates a new file beside `target` under a name no other file has.
  int Create(const std::filesystem::path& target, mode_t mode) {
    std::filesystem::path folder = target.parent_path();
    if (folder.empty()) folder = ".";
    // Keep the name well inside the file system's limit however long the target's name is.
    std::string base = target.filename().string().substr(0, 200);
    static std::uint64_t sequence = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
      const auto now = static_cast<std::uint64_t>(
          std::chrono::steady_clock::now().time_since_epoch().count());
      const std::uint64_t tag = (now ^ (static_cast<std::uint64_t>(::getpid()) << 40)) + ++sequence;
      char suffix[24];
      std::snprintf(suffix, sizeof suffix, ".%012llx~",
                    static_cast<unsigned long long>(tag & 0xffffffffffffull));
      std::string path = (folder / ("." + base + suffix)).string();
      const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
      if (fd >= 0) {
        m_path = std::move(path);
        return fd;
      }
      if (errno != EEXIST) Fail(errno);
    }
    Fail(EEXIST);
  }

  void RenameTo(const std::filesystem::path& target) {
    if (::rename(m_path.c_str(), target.c_str()) != 0) Fail(errno);
    m_path.clear();
  }

 private:
  std::string m_path;
};

// Devices and pipes named as the target are written in place: there is nothing to replace.
void WriteInPlace(const std::string& fileName, const DescriptorWriter& write) {
  const int fd = ::open(fileName.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) Fail(errno);
  FileDescriptor file(fd);
  write(fd);
  if (const int error = file.Close()) Fail(error);
}

}  // namespace

void WriteFileAtomically(const std::string& fileName, const DescriptorWriter& write) {
  if (fileName.empty()) Fail(ENOENT);

  std::filesystem::path target = fileName;
  mode_t mode = 0666;  // a new file: the process's umask applies as for any created file
  bool replacing = false;
  struct stat existing {};
  if (::stat(fileName.c_str(), &existing) == 0) {
    if (S_ISDIR(existing.st_mode)) Fail(EISDIR);
    if (!S_ISREG(existing.st_mode)) return WriteInPlace(fileName, write);
    // A file we could not open for writing is not ours to replace either.
    if (::access(fileName.c_str(), W_OK) != 0) Fail(errno);
    // Through a symbolic link, the file it points to is replaced and the link stays.
    std::error_code error;
    const std::filesystem::path resolved = std::filesystem::canonical(target, error);
    if (!error) target = resolved;
    mode = existing.st_mode & 07777;
    replacing = true;
  } else if (errno != ENOENT) {
    Fail(errno);
  }

  TemporaryFile temporary;
  FileDescriptor file(temporary.Create(target, mode & 0777));
  if (replacing) {
    // Best effort: some file systems keep no modes or owners, which is no reason to fail.
    (void)::fchmod(file.Get(), mode);
    if (existing.st_uid != ::geteuid() || existing.st_gid != ::getegid()) {
      (void)::fchown(file.Get(), existing.st_uid, existing.st_gid);
      (void)::fchmod(file.Get(), mode);
    }
  }
  write(file.Get());
  if (::fsync(file.Get()) != 0 && errno != EINVAL && errno != EROFS) Fail(errno);
  if (const int error = file.Close()) Fail(error);
  temporary.RenameTo(target);
}

}  // namespace veltrane::formats
