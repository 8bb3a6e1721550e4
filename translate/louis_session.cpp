// SPDX-License-Identifier: GPL-3.0-or-later
#include "translate/louis_session.h"

#include <liblouis.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "translate/table_files.h"

namespace veltrane::translate {
namespace {

// Gives one LouisSession at a time the use of liblouis, behind a process-wide mutex, and gathers
// the errors logged meanwhile. liblouis calls CollectLog, which appends to the live session's
// messages through g_messages, and Errors joins them into one text. The folder functions work out
// where tables are looked for. The mutex is not recursive, so a thread must not open a session
// while it holds another.
std::mutex& LouisMutex() {
  static std::mutex mutex;
  return mutex;
}

// The messages of the session that holds the lock: the only place the log callback writes to.
std::vector<std::string>* g_messages = nullptr;

void EXPORT_CALL CollectLog(logLevels level, const char* message) {
  if (g_messages && message && level >= LOU_LOG_ERROR) g_messages->emplace_back(message);
}

bool IsSummaryLine(const std::string& line) {
  return line.ends_with(" errors found.") || line.ends_with(" could not be compiled") ||
         line.ends_with(" error found.");
}

}  // namespace

// Takes ownership of a malloc'd string: the owner frees it even if the copy throws, and null gives
// an empty string.
std::string TakeLouisString(char* text) {
  std::unique_ptr<char, decltype(&std::free)> owner(text, &std::free);
  return text ? std::string(text) : std::string();
}

LouisSession::LouisSession() : m_lock(LouisMutex()) {
  // Runs once per process, in the first session and with the lock already held.
  static const bool logInstalled = [] {
    lou_registerLogCallback(CollectLog);
    lou_setLogLevel(LOU_LOG_ERROR);
    // Every file liblouis reads is found and checked by us first.
    lou_registerTableResolver(ResolveForLouis);
    return true;
  }();
  (void)logInstalled;
  g_messages = &m_messages;
}

LouisSession::~LouisSession() {
  // This body runs before m_lock is destroyed, so it cannot clear the pointer of the next session.
  g_messages = nullptr;
}

void LouisSession::Log(const std::string& message) {
  if (g_messages) g_messages->push_back(message);
}

std::string LouisSession::Errors(const std::string& fallback) const {
  std::string joined;
  for (const std::string& line : m_messages) {
    // Messages "a" and "2 errors found." give "a"; summaries alone give the fallback.
    if (IsSummaryLine(line)) continue;
    if (!joined.empty()) joined += "; ";
    joined += line;
  }
  return joined.empty() ? fallback : joined;
}

std::string LouisSession::InstalledTableFolder() { return VELTRANE_LOUIS_TABLES_DIR; }

std::vector<std::string> LouisSession::TableFolders() {
  std::vector<std::string> folders;
  const char* path = std::getenv("LOUIS_TABLEPATH");
  const bool fromEnvironment = path && *path;
  if (fromEnvironment) {
    std::string entries = path;
    std::size_t start = 0;
    // The bound includes the end, where a trailing comma leaves an empty entry to skip: "a,,b,"
    // gives "a" and "b".
    while (start <= entries.size()) {
      const std::size_t comma = entries.find(',', start);
      const std::string entry = entries.substr(start, comma - start);
      if (!entry.empty()) folders.push_back(entry);
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
  }
  if (const char* data = lou_getDataPath(); data && *data) {
    folders.push_back(std::string(data) + "/liblouis/tables");
  }
  // Where LOUIS_TABLEPATH names folders, liblouis does not look in the installed one.
  if (!fromEnvironment) folders.push_back(InstalledTableFolder());
  return folders;
}

bool LouisSession::AnyTableFolderExists() {
  std::error_code ec;
  for (const std::string& folder : TableFolders()) {
    if (std::filesystem::is_directory(folder, ec)) return true;
  }
  return false;
}

// Made once: a failure is remembered as an empty path for the rest of the process.
const std::string& LouisSession::UndefinedMarkTable() {
  static const std::string path = [] {
    const int fd = memfd_create("veltrane-undefined-mark", MFD_CLOEXEC);
    if (fd < 0) return std::string();
    static constexpr char kRule[] = "undefined 9abcdef\n";
    // One byte less than the array, so that its terminating zero stays out of the table's text.
    if (write(fd, kRule, sizeof kRule - 1) != static_cast<ssize_t>(sizeof kRule - 1)) {
      close(fd);
      return std::string();
    }
    // Kept open: liblouis opens the table by this name whenever it compiles a list with it.
    return "/proc/self/fd/" + std::to_string(fd);
  }();
  return path;
}

}  // namespace veltrane::translate
