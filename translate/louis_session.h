// SPDX-License-Identifier: GPL-3.0-or-later
// One stretch of calls into liblouis. liblouis keeps process-wide state (its compiled tables,
// its table index, its log callback) and may not be called from two threads at once, so a
// session holds the one lock for that state while it lives. liblouis's log goes to the session,
// never to the terminal; its error lines become part of our own messages.
#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace veltrane::translate {

// A string liblouis allocated for the caller to free (lou_getTableInfo, lou_listTables' entries),
// taken over and freed; empty for none.
std::string TakeLouisString(char* text);

class LouisSession {
 public:
  LouisSession();
  ~LouisSession();
  LouisSession(const LouisSession&) = delete;
  LouisSession& operator=(const LouisSession&) = delete;

  // The error lines liblouis logged in this session, "; "-joined, without its closing summary
  // lines ("1 errors found.", "... could not be compiled"); `fallback` when there were none.
  std::string Errors(const std::string& fallback) const;

  // Adds `message` to the errors of the session that holds the lock (for our own checks inside
  // liblouis's calls, such as its table resolver); nothing without one.
  static void Log(const std::string& message);

  // The folders liblouis looks for tables in, in its order: LOUIS_TABLEPATH's entries, the data
  // path's liblouis/tables, and the installed folder when LOUIS_TABLEPATH names none; and
  // whether any of them exists.
  static std::vector<std::string> TableFolders();
  static std::string InstalledTableFolder();
  static bool AnyTableFolderExists();

  // A table of one rule, "undefined" with the virtual dots 9 to 15 and no others, as a path for a
  // table list: appended to a list, it makes every character the list does not define come out
  // as the one cell kUndefinedMark, whatever the list's own undefined rule. The file lives in
  // memory for the life of the process. Empty when it could not be made.
  static const std::string& UndefinedMarkTable();
  static constexpr unsigned kUndefinedMark = 0x7F00;

 private:
  std::unique_lock<std::mutex> m_lock;
  std::vector<std::string> m_messages;
};

}  // namespace veltrane::translate
