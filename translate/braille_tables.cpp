// SPDX-License-Identifier: GPL-3.0-or-later
#include "translate/braille_tables.h"

#include <liblouis.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "translate/errors.h"
#include "translate/louis_session.h"

namespace veltrane::translate {
namespace {

// Lists the braille tables liblouis reports with metadata, checks whether a named table file is
// present, and words a table's grade for display. Listing runs inside a LouisSession and copies
// what liblouis returns into TableInfo values. The presence check opens no session and only looks
// through the session class's table folders on disk.
std::string FileName(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::vector<TableInfo> InstalledTables() {
  LouisSession session;
  if (!LouisSession::AnyTableFolderExists()) {
    throw ETablesMissing(LouisSession::InstalledTableFolder());
  }
  std::vector<TableInfo> tables;
  char** paths = lou_listTables();
  for (char** path = paths; path && *path; ++path) {
    const std::string full = TakeLouisString(*path);
    TableInfo info;
    info.File = FileName(full);
    info.Language = TakeLouisString(lou_getTableInfo(full.c_str(), "language"));
    info.Grade = TakeLouisString(lou_getTableInfo(full.c_str(), "grade"));
    info.Contraction = TakeLouisString(lou_getTableInfo(full.c_str(), "contraction"));
    info.DisplayName = TakeLouisString(lou_getTableInfo(full.c_str(), "display-name"));
    if (info.DisplayName.empty()) info.DisplayName = TakeLouisString(lou_getTableInfo(full.c_str(), "index-name"));
    if (info.DisplayName.empty()) info.DisplayName = info.File;
    tables.push_back(std::move(info));
  }
  // The loop has already freed each path through TakeLouisString, so only the array itself is
  // left.
  std::free(paths);
  std::sort(tables.begin(), tables.end(),
            [](const TableInfo& a, const TableInfo& b) { return a.File < b.File; });
  return tables;
}

bool IsTableInstalled(const std::string& file) {
  // A slash could lead out of the folder, and an absolute name would replace the folder in the
  // join below.
  if (file.empty() || file.find('/') != std::string::npos) return false;
  // With an error code, a missing folder counts as a no instead of throwing.
  std::error_code ec;
  for (const std::string& folder : LouisSession::TableFolders()) {
    if (std::filesystem::is_regular_file(std::filesystem::path(folder) / file, ec)) return true;
  }
  return false;
}

std::string GradeText(const TableInfo& table) {
  if (!table.Grade.empty()) return "grade " + table.Grade;
  if (table.Contraction == "no") return "uncontracted";
  if (table.Contraction == "partial") return "partly contracted";
  if (table.Contraction == "full") return "contracted";
  // Also the result for a contraction value other than the three above.
  return "-";
}

}  // namespace veltrane::translate
