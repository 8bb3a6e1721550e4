// SPDX-License-Identifier: GPL-3.0-or-later
#include "translate/translators.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <vector>

#include "translate/errors.h"
#include "translate/louis_session.h"
#include "translate/louis_translator.h"
#include "translate/table_files.h"

namespace veltrane::translate {
namespace {

// Turns the mode a user names into a translator: the built-in one for "basic", otherwise a
// LouisTranslator over the table list with missing suffixes filled in. Completion leaves an entry
// that no suffix helps as it stands, so the failure comes out of the LouisTranslator constructor;
// when its reason is an unresolved table, near names gathered from the table folders are added to
// it. The order of the suffixes here decides which file wins when several share a stem.
constexpr const char* kTableSuffixes[] = {".ctb", ".utb", ".tbl"};
// How far a name may be from a table's (in letters changed, added or left out) to be suggested.
constexpr std::size_t kSuggestedDistance = 2;
constexpr std::size_t kMostSuggested = 3;

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// A name without a table suffix comes back unchanged, and Suggestion relies on that to tell tables
// from other files.
std::string Stem(const std::string& file) {
  for (const char* suffix : kTableSuffixes) {
    if (file.ends_with(suffix)) return file.substr(0, file.size() - std::char_traits<char>::length(suffix));
  }
  return file;
}

// Edit distance with a single row kept: before pass i, row[j] is the cost of turning the first i -
// 1 letters of `a` into the first j of `b`. For "g2" and "g1" the row goes 0 1 2, then 1 0 1, then
// 2 1 1, giving 1.
std::size_t Distance(const std::string& a, const std::string& b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      // Saved before it is overwritten, since the next column needs it as its diagonal.
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// The installed tables whose names come nearest `name`: those that start with it, else those
// that hold it, else (for a name of five letters or more) those at most kSuggestedDistance from
// it; at most kMostSuggested, joined as "a, b and c".
std::string Suggestion(const std::string& name) {
  // A path or a list of several entries is not one name that could be compared with file names.
  if (name.find_first_of("/,") != std::string::npos) return {};
  // A set, so that a table found in two folders is offered once and the names come out sorted.
  std::set<std::string> files;
  std::error_code ec;
  for (const std::string& folder : LouisSession::TableFolders()) {
    // With the error code a folder that cannot be read ends its own scan instead of throwing over
    // the error being reported.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      const std::string file = it->path().filename().string();
      if (Stem(file) != file) files.insert(file);
    }
    ec.clear();
  }
  // A misspelt suffix is no part of the name: en-ueb-g2.ctx is looked for as en-ueb-g2.
  std::string wanted = Lower(name);
  if (const std::size_t dot = wanted.rfind('.'); dot != std::string::npos && dot > 0) {
    wanted.resize(dot);
  }
  constexpr std::size_t kShortestNear = 5;
  std::vector<std::string> starting, holding, near;
  for (const std::string& file : files) {
    const std::string stem = Lower(Stem(file));
    // Every stem starts with the empty string, so an empty name would otherwise suggest arbitrary
    // tables.
    if (wanted.empty()) break;
    if (stem.rfind(wanted, 0) == 0) starting.push_back(file);
    if (stem.find(wanted) != std::string::npos) holding.push_back(file);
    if (wanted.size() >= kShortestNear && Distance(stem, wanted) <= kSuggestedDistance) {
      near.push_back(file);
    }
  }
  // The groups are not mixed: a looser one is used when the stricter ones are empty. The cut below
  // keeps the first names in sorted order.
  std::vector<std::string>& chosen = !starting.empty() ? starting : !holding.empty() ? holding : near;
  if (chosen.empty()) return {};
  chosen.resize(std::min(chosen.size(), kMostSuggested));
  std::string text;
  for (std::size_t i = 0; i < chosen.size(); ++i) {
    if (i > 0) text += i + 1 == chosen.size() ? " and " : ", ";
    text += chosen[i];
  }
  return text;
}

}  // namespace

std::string CompletedTableList(const std::string& tableList) {
  std::string completed;
  const std::vector<std::string> entries = SplitTableList(tableList);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    std::string entry = entries[i];
    // An entry with a dot or a slash is taken as a file name or path already and is left alone.
    const bool bare = !entry.empty() && entry.find_first_of("./") == std::string::npos;
    if (bare && !FindTableFile(entry, nullptr)) {
      for (const char* suffix : kTableSuffixes) {
        if (FindTableFile(entry + suffix, nullptr)) {
          entry += suffix;
          break;
        }
      }
    }
    if (i > 0) completed += ',';
    completed += entry;
  }
  return completed;
}

std::unique_ptr<core::Translator> MakeTranslator(const std::string& name) {
  if (name == kBasicName) return std::make_unique<core::BasicTranslator>();
  try {
    return std::make_unique<LouisTranslator>(CompletedTableList(name));
  } catch (const ETableFile&) {
    // The name did lead to a file, which was then refused, so other names would be no help.
    throw;
  } catch (const EBrailleTable& error) {
    // The case is recognised by the wording of the reason, so this text must stay in step with the
    // message for an unresolved name.
    if (error.Reason().find("Cannot resolve table") == std::string::npos) throw;
    const std::string suggestion = Suggestion(name);
    if (suggestion.empty()) throw;
    // Several names are joined with ", " or " and ", so a text without a space holds one.
    const bool one = suggestion.find(' ') == std::string::npos;
    throw EBrailleTable(name, error.Reason() + (one ? "; the installed table of the nearest name is "
                                                    : "; the installed tables of the nearest names are ") +
                                  suggestion);
  }
}

}  // namespace veltrane::translate
