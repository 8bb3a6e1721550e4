// The errors the mesh layer raises. Each type's what() is exactly the message a user sees
// (the caller adds the closing full stop where the message box or the CLI shows it).
#pragma once

#include <stdexcept>
#include <string>

namespace veltrane::formats {

class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A part file that does not exist: File not found: "name".
class EFileNotFound : public Error {
 public:
  explicit EFileNotFound(const std::string& fileName);
};

// A part file that exists but cannot be opened or read:
// Cannot open file "full path". <system's text>
class EFOpenError : public Error {
 public:
  EFOpenError(const std::string& fullPath, int errorNumber);
};

// A file name whose extension has no registered mesh format.
class EInvalidVectorFile : public Error {
 public:
  using Error::Error;
};

// An input/output failure of the export. Code() is the program's error number (2 file not found,
// 3 invalid filename, 4 too many open files, 5 access denied, 101 disk full, otherwise the
// system's errno) and what() its text ("File access denied", "I/O error 32", ...).
class EInOutError : public Error {
 public:
  EInOutError(int code, const std::string& message) : Error(message), m_code(code) {}
  // Maps a system errno to the program's number and text.
  static EInOutError FromErrno(int errorNumber);
  int Code() const { return m_code; }

 private:
  int m_code;
};

}  // namespace veltrane::formats
