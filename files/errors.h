// SPDX-License-Identifier: GPL-3.0-or-later
// The errors of reading and writing files. Each type's what() is exactly the message a user sees
// (the caller adds the closing full stop where the message box or the CLI shows it).
#pragma once

#include <stdexcept>
#include <exception>
#include <string>
#include <utility>

namespace veltrane::files {

// The base of the program's errors that carry their message: the file errors here, the format
// errors of formats/errors.h, the part file errors of plate/.
class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A file to read that does not exist: File not found: "name".
class EFileNotFound : public Error {
 public:
  explicit EFileNotFound(const std::string& fileName);
  // The name as the caller gave it.
  const std::string& FileName() const { return m_fileName; }

 private:
  std::string m_fileName;
};

// A file to read that exists but cannot be opened or read:
// Cannot open file "full path". <system's text>
class EFOpenError : public Error {
 public:
  EFOpenError(const std::string& fullPath, int errorNumber);
  const std::string& FullPath() const { return m_fullPath; }
  // The errno whose system text ends what().
  int ErrorNumber() const { return m_errorNumber; }

 private:
  std::string m_fullPath;
  int m_errorNumber;
};

// An input/output failure of the export. Code() is the program's error number (2 file not found,
// 3 invalid filename, 4 too many open files, 5 access denied, 101 disk full, otherwise the
// system's errno) and what() its text ("File access denied", "I/O error 32", ...).
class EInOutError : public Error {
 public:
  EInOutError(int code, const std::string& message, std::string systemText = {})
      : Error(message), m_code(code), m_systemText(std::move(systemText)) {}
  // Maps a system errno to the program's number and text.
  static EInOutError FromErrno(int errorNumber);
  int Code() const { return m_code; }
  // The system's own text of an errno the program has no text for ("Bad file descriptor" for
  // "I/O error 9"); empty when what() is the program's own text.
  const std::string& SystemText() const { return m_systemText; }

  // The errno the failure came from (0 when unknown): the real cause behind the program's text,
  // which several share ("Invalid filename" for a missing folder as for a symbolic link loop).
  int ErrorNumber() const { return m_errorNumber; }
  // The same error, caused by `errorNumber`.
  EInOutError Because(int errorNumber) const;
  // The file it happened to, as the caller named it (which may be empty), when HasPath().
  const std::string& Path() const { return m_path; }
  bool HasPath() const { return m_hasPath; }
  // The same error, at `path`.
  EInOutError At(const std::string& path) const;

 private:
  static EInOutError Mapped(int errorNumber);

  int m_code;
  std::string m_systemText;
  int m_errorNumber = 0;
  std::string m_path;
  bool m_hasPath = false;
};

// The message a user is shown for an error caught at a program's edge, before the full stop:
// what(); for an input/output error at a known file, the file and the system's text after it
// (File access denied: "/mnt/ro/plate.stl": Read-only file system), else the system's text
// after an "I/O error <n>" (": Bad file descriptor"); a plain "Out of memory" for an allocation
// that failed, never a C++ type name.
std::string UserMessage(const std::exception& error);

}  // namespace veltrane::files
