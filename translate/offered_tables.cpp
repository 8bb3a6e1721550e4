// SPDX-License-Identifier: GPL-3.0-or-later
#include "translate/offered_tables.h"

#include <liblouis.h>

#include <algorithm>
#include <map>
#include <mutex>

#include "translate/braille_tables.h"
#include "translate/louis_session.h"
#include "translate/translators.h"

namespace veltrane::translate {
namespace {

// Builds the list of braille tables to choose from by joining a fixed set of known tables with
// what liblouis reports about the installed ones. BuildList puts the known tables first, sorts the
// rest into six-dot and eight-dot groups, and compiles a table only if its metadata does not
// settle that question. OfferedTables keeps one finished list per set of folders, while
// PopularTables and OfferedName answer without building it. Sessions are kept short because
// WritesEightDots opens its own, and the lock cannot be taken twice by one thread.
struct KnownTable {
  const char* File;
  const char* Name;
  const char* Help;
  const char* Language;
  const char* Grade;
  bool Popular;
};

// The selector's tables in its order, and tables that carry no metadata of their own.
constexpr KnownTable kKnownTables[] = {
    {"en-ueb-g1.ctb", "English UEB grade 1", "English, UEB grade 1", "en", "grade 1", true},
    {"en-ueb-g2.ctb", "English UEB grade 2", "English, UEB grade 2", "en", "grade 2", true},
    {"de-g1.ctb", "German grade 1", "German, grade 1", "de", "grade 1", true},
    {"de-g2.ctb", "German grade 2", "German, grade 2", "de", "grade 2", true},
    {"fr-bfu-comp6.utb", "French grade 1", "French, uncontracted", "fr", "uncontracted", true},
    {"fr-bfu-g2.ctb", "French grade 2", "French, contracted", "fr", "grade 2", true},
    {"es-g1.ctb", "Spanish grade 1", "Spanish, grade 1", "es", "grade 1", true},
    {"es-g2.ctb", "Spanish grade 2", "Spanish, grade 2", "es", "grade 2", true},
    {"it-it-comp6.utb", "Italian grade 1", "Italian, uncontracted", "it", "uncontracted", true},
    {"nl-NL-g0.utb", "Dutch grade 1", "Dutch, uncontracted", "nl", "uncontracted", true},
    {"pt-pt-g1.utb", "Portuguese grade 1", "Portuguese, grade 1", "pt", "grade 1", true},
    {"da-dk-g16.ctb", "Danish grade 1", "Danish, uncontracted", "da", "grade 1", true},
    {"no-no-g0.utb", "Norwegian grade 1", "Norwegian, uncontracted", "no", "uncontracted", true},
    {"cs-g1.ctb", "Czech grade 1", "Czech, uncontracted", "cs", "uncontracted", true},
    {"en-us-g2.ctb", "English EBAE grade 2 (US, before UEB)", "English, EBAE grade 2", "en",
     "grade 2", false},
};

// Returns a pointer into the static array, valid for the whole run, or null for a file that is not
// in it.
const KnownTable* Known(const std::string& file) {
  for (const KnownTable& table : kKnownTables) {
    if (file == table.File) return &table;
  }
  return nullptr;
}

// Whether liblouis writes a cell with dot 7 or 8 for letters, digits and punctuation, which
// every table defines in some form (its own undefined characters left out).
bool WritesEightDots(const std::string& file) {
  LouisSession session;
  static constexpr char32_t kProbe[] = U"Aa Zz Hello 0123456789 .,;:!?";
  // The array ends in a zero character, which is left out: 29 characters go in, with room for 464
  // cells.
  std::vector<widechar> in(std::begin(kProbe), std::end(kProbe) - 1);
  std::vector<widechar> out(16 * in.size());
  int inLength = static_cast<int>(in.size());
  int outLength = static_cast<int>(out.size());
  // Without noUndefined, the cells liblouis writes in place of an undefined character could
  // contain dot 7 or 8 and misjudge the table.
  if (!lou_translate(file.c_str(), in.data(), &inLength, out.data(), &outLength, nullptr, nullptr,
                     nullptr, nullptr, nullptr, dotsIO | noUndefined)) {
    return false;  // a table that does not compile: Convert says why
  }
  // Only the outLength cells written are examined. Dots 1 and 7 give 0x41, and 0x41 & 0xC0 is
  // 0x40, so that cell counts.
  return std::any_of(out.begin(), out.begin() + outLength,
                     [](widechar cell) { return (cell & 0xC0) != 0; });
}

// The known tables that are installed, the popular ones in the selector's order.
void AddKnownTables(std::vector<OfferedTable>& popular, std::vector<OfferedTable>* others) {
  popular.push_back({kBasicName, "Basic", "en", "uncontracted", "", true, false});
  for (const KnownTable& table : kKnownTables) {
    // Without `others`, tables that are not popular are skipped here, which is what keeps the null
    // pointer from being dereferenced below.
    if ((!table.Popular && !others) || !IsTableInstalled(table.File)) continue;
    OfferedTable entry{table.File, table.Name, table.Language, table.Grade, table.Help,
                       table.Popular, false};
    (table.Popular ? popular : *others).push_back(std::move(entry));
  }
}

std::vector<OfferedTable> BuildList() {
  std::vector<OfferedTable> popular, others, eightDot;
  std::map<std::string, TableInfo> installed;
  for (TableInfo& info : InstalledTables()) installed.emplace(info.File, std::move(info));
  AddKnownTables(popular, &others);
  // The known tables have been dealt with above; left in the map, they would be listed a second
  // time.
  for (const KnownTable& table : kKnownTables) installed.erase(table.File);
  // Compiling the tables to look at their cells fills liblouis's memory with all of them: what
  // it holds is let go afterwards, and the tables in use are compiled again when next used.
  bool compiled = false;
  for (auto& [file, info] : installed) {
    OfferedTable entry{file, info.DisplayName, info.Language, GradeText(info), info.DisplayName,
                       false, false};
    std::string dots;
    {
      // The inner block releases the lock before WritesEightDots takes it again.
      LouisSession session;
      dots = TakeLouisString(lou_getTableInfo(file.c_str(), "dots"));
    }
    if (dots == "8") {
      // Stated metadata is believed without compiling: "8" marks the table, any other value leaves
      // it six-dot, and only an empty one leads to the trial.
      entry.EightDot = true;
    } else if (dots.empty()) {
      compiled = true;
      entry.EightDot = WritesEightDots(file);
    }
    (entry.EightDot ? eightDot : others).push_back(std::move(entry));
  }
  if (compiled) {
    // Freeing drops the compiled tables of the whole process, so it must not happen while another
    // thread is inside liblouis.
    LouisSession session;
    lou_free();
  }
  // The file name settles equal names, so the order is the same each time. Names compare by bytes,
  // which puts "Z" before "a".
  auto byName = [](const OfferedTable& a, const OfferedTable& b) {
    return a.Name != b.Name ? a.Name < b.Name : a.File < b.File;
  };
  std::sort(others.begin(), others.end(), byName);
  std::sort(eightDot.begin(), eightDot.end(), byName);
  popular.insert(popular.end(), others.begin(), others.end());
  popular.insert(popular.end(), eightDot.begin(), eightDot.end());
  return popular;
}

}  // namespace

std::vector<OfferedTable> OfferedTables() {
  static std::mutex mutex;
  static std::map<std::vector<std::string>, std::vector<OfferedTable>> lists;
  // Held while the list is built, so a second caller waits and then finds it stored. Nothing is
  // stored if BuildList throws. A caller must not hold a LouisSession, as BuildList opens its own.
  const std::lock_guard lock(mutex);
  const std::vector<std::string> folders = LouisSession::TableFolders();
  if (const auto found = lists.find(folders); found != lists.end()) return found->second;
  std::vector<OfferedTable> list = BuildList();
  lists.emplace(folders, list);
  return list;
}

std::vector<OfferedTable> PopularTables() {
  std::vector<OfferedTable> popular;
  AddKnownTables(popular, nullptr);
  return popular;
}

// Known names are answered without taking the liblouis lock; for other files the caller must not
// already hold it.
std::string OfferedName(const std::string& file) {
  if (file == kBasicName) return "Basic";
  if (const KnownTable* known = Known(file)) return known->Name;
  LouisSession session;
  std::string name = TakeLouisString(lou_getTableInfo(file.c_str(), "display-name"));
  if (name.empty()) name = TakeLouisString(lou_getTableInfo(file.c_str(), "index-name"));
  return name.empty() ? file : name;
}

}  // namespace veltrane::translate
