// SPDX-License-Identifier: GPL-3.0-or-later
#include "translate/table_files.h"

#include <fcntl.h>
#include <liblouis.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <utility>

#include "translate/errors.h"
#include "translate/louis_session.h"

namespace veltrane::translate {
namespace {

// liblouis's longest line; a longer one goes on as the next line.
constexpr std::size_t kMaxLine = 2048;

// The folders liblouis searches, in its order: LOUIS_TABLEPATH's entries (then the installed
// folder is not searched), the data path's liblouis/tables, the installed folder; "." when
// there are none.
std::string SearchPath() {
  std::string path;
  const char* env = std::getenv("LOUIS_TABLEPATH");
  const bool fromEnvironment = env && *env;
  if (fromEnvironment) path += std::string(",") + env;
  if (const char* data = lou_getDataPath(); data && *data) {
    path += std::string(",") + data + "/liblouis/tables";
  }
  if (!fromEnvironment) path += "," + LouisSession::InstalledTableFolder();
  return path.empty() ? "." : path.substr(1);
}

bool IsFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

std::string KindOf(mode_t mode) {
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISDIR(mode)) return "a folder";
  return "not a plain file";
}

std::string TooLarge(const std::string& path, std::uint64_t size) {
  return path + " is " + std::to_string(size) + " bytes, more than the " +
         std::to_string(kMaxTableFileBytes) + " (4 MiB) a table file may hold";
}

// Why `info` (of `path`) is not a table liblouis may read; empty when it is.
std::string Refusal(const std::string& path, const struct stat& info) {
  if (!S_ISREG(info.st_mode)) return path + " is " + KindOf(info.st_mode) + ", not a regular file";
  if (static_cast<std::uint64_t>(info.st_size) > kMaxTableFileBytes) {
    return TooLarge(path, static_cast<std::uint64_t>(info.st_size));
  }
  return {};
}

std::string NotFound(const std::string& name) {
  std::string text = "Cannot resolve table '" + name + "'";
  if (const char* env = std::getenv("LOUIS_TABLEPATH"); env && *env) {
    text += std::string("; LOUIS_TABLEPATH=") + env;
  }
  return text;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// --- the include scan ---------------------------------------------------------------------------

struct Include {
  int Line;
  std::string Name;
};

// A file's bytes as liblouis reads them: UTF-16 after a byte order mark, else byte by byte
// ("ASCII 8"). A file that is neither gives nothing, as liblouis then stops reading it.
std::u32string Characters(const std::string& bytes) {
  std::u32string out;
  if (bytes.size() < 2) return out;
  const auto b0 = static_cast<unsigned char>(bytes[0]), b1 = static_cast<unsigned char>(bytes[1]);
  if ((b0 == 0xFE && b1 == 0xFF) || (b0 == 0xFF && b1 == 0xFE)) {
    const bool big = b0 == 0xFE;
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
      const auto hi = static_cast<unsigned char>(bytes[big ? i : i + 1]);
      const auto lo = static_cast<unsigned char>(bytes[big ? i + 1 : i]);
      out.push_back(static_cast<char32_t>(hi << 8 | lo));
    }
  } else if (b0 < 128 && b1 < 128) {
    for (const char c : bytes) out.push_back(static_cast<unsigned char>(c));
  }
  return out;
}

// An include operand with liblouis's escapes undone, each character cut to its low byte as
// liblouis cuts it; nothing for an escape liblouis refuses.
std::optional<std::string> OperandText(const std::u32string& token, bool bytes) {
  std::u32string chars;
  for (std::size_t i = 0; i < token.size(); ++i) {
    char32_t c = token[i];
    if (c == U'\\' && i + 1 < token.size()) {
      const char32_t e = token[++i];
      int digits = 0;
      switch (e) {
        case U'\\': c = U'\\'; break;
        case U'e': c = 033; break;
        case U'f': c = U'\f'; break;
        case U'n': c = U'\n'; break;
        case U'r': c = U'\r'; break;
        case U's': c = U' '; break;
        case U't': c = U'\t'; break;
        case U'v': c = U'\v'; break;
        case U'x': digits = 4; break;
        case U'y': digits = 5; break;
        case U'z': digits = 8; break;
        default: return std::nullopt;
      }
      if (digits > 0) {
        if (i + static_cast<std::size_t>(digits) >= token.size()) return std::nullopt;
        c = 0;
        for (int d = 0; d < digits; ++d) {
          const char32_t h = token[++i];
          const int v = h >= U'0' && h <= U'9'   ? static_cast<int>(h - U'0')
                        : h >= U'a' && h <= U'f' ? static_cast<int>(h - U'a' + 10)
                        : h >= U'A' && h <= U'F' ? static_cast<int>(h - U'A' + 10)
                                                 : -1;
          if (v < 0) return std::nullopt;
          c = c << 4 | static_cast<char32_t>(v);
        }
      }
    } else if (bytes && c >= 0xC0 && c < 0xF8) {
      // A UTF-8 sequence read byte by byte.
      const int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : 1;
      c &= more == 1 ? 0x1F : more == 2 ? 0x0F : 0x07;
      for (int k = 0; k < more && i + 1 < token.size() && (token[i + 1] & 0xC0) == 0x80; ++k) {
        c = c << 6 | (token[++i] & 0x3F);
      }
    }
    chars.push_back(c);
  }
  std::string text;
  for (const char32_t c : chars) text += static_cast<char>(c & 0xFF);
  return text;
}

// The include lines of a table file, read as liblouis reads its lines and tokens: CR dropped, a
// backslash before LF joins two lines, a line ends after 2047 characters, tokens parted by
// anything up to the space, comments after # or <, a hyphenation file (first token ISO... or
// UTF-8...) read no further, include after any noback, nofor or nocross.
std::vector<Include> IncludeLines(const std::string& bytes) {
  // Bytes, not UTF-16: a UTF-8 operand is read byte by byte.
  const bool byteWise = bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) < 128 &&
                        static_cast<unsigned char>(bytes[1]) < 128;
  const std::u32string text = Characters(bytes);
  std::vector<Include> includes;
  std::size_t at = 0;
  int lineNumber = 0;
  std::u32string line;
  while (at < text.size()) {
    line.clear();
    char32_t previous = 0;
    bool ended = false;
    while (at < text.size()) {
      const char32_t ch = text[at++];
      if (ch == 13) continue;
      if (previous == U'\\' && ch == 10) {
        line.pop_back();
        previous = ch;
        continue;
      }
      if (ch == 10 || line.size() >= kMaxLine - 1) {
        ended = true;
        break;
      }
      line.push_back(ch);
      previous = ch;
    }
    if (!ended && line.empty()) break;
    ++lineNumber;
    std::vector<std::u32string> tokens;
    for (std::size_t i = 0; i < line.size();) {
      while (i < line.size() && line[i] <= 32) ++i;
      const std::size_t start = i;
      while (i < line.size() && line[i] > 32) ++i;
      if (i > start) tokens.push_back(line.substr(start, i - start));
    }
    if (tokens.empty()) continue;
    if (tokens[0][0] == U'#' || tokens[0][0] == U'<') continue;
    if (lineNumber == 1 && (tokens[0].starts_with(U"ISO") || tokens[0].starts_with(U"UTF-8"))) {
      break;
    }
    std::size_t k = 0;
    while (k < tokens.size() &&
           (tokens[k] == U"noback" || tokens[k] == U"nofor" || tokens[k] == U"nocross")) {
      ++k;
    }
    if (k + 1 < tokens.size() && tokens[k] == U"include") {
      if (std::optional<std::string> name = OperandText(tokens[k + 1], byteWise)) {
        includes.push_back({lineNumber, std::move(*name)});
      }
    }
  }
  return includes;
}

using FileId = std::pair<dev_t, ino_t>;

struct ReadTable {
  FileId Id;
  std::uint64_t Size;
  std::vector<Include> Includes;
};

class IncludeScan {
 public:
  explicit IncludeScan(std::string tableList) : m_tableList(std::move(tableList)) {}

  void Run() {
    // liblouis would read the name only up to the zero.
    if (m_tableList.find('\0') != std::string::npos) Refuse("the name holds a zero byte");
    const std::vector<std::string> entries = SplitTableList(m_tableList);
    for (std::size_t k = 0; k < entries.size(); ++k) {
      const std::optional<std::string> file = FindTableFile(entries[k], k == 0 ? nullptr : &entries[0]);
      if (!file) throw EBrailleTable(m_tableList, NotFound(entries[k]));
      Visit(*file, 0);
    }
  }

 private:
  [[noreturn]] void Refuse(const std::string& reason) const { throw ETableFile(m_tableList, reason); }

  // Opens without waiting (a FIFO put in place after the check would block) and checks the file
  // it opened, not the name.
  const ReadTable& Read(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) Refuse(path + " cannot be read: " + std::strerror(errno));
    struct stat info {};
    std::string bytes;
    std::string refusal;
    if (::fstat(fd, &info) != 0) {
      refusal = path + " cannot be read: " + std::strerror(errno);
    } else if (refusal = Refusal(path, info); refusal.empty()) {
      if (const auto known = m_read.find({info.st_dev, info.st_ino}); known != m_read.end()) {
        ::close(fd);
        return known->second;
      }
      bytes.resize(static_cast<std::size_t>(info.st_size));
      std::size_t done = 0;
      while (done < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
          refusal = path + " cannot be read: " + std::strerror(errno);
          break;
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
      }
      bytes.resize(done);
    }
    ::close(fd);
    if (!refusal.empty()) Refuse(refusal);
    const FileId id{info.st_dev, info.st_ino};
    return m_read.emplace(id, ReadTable{id, bytes.size(), IncludeLines(bytes)}).first->second;
  }

  void Visit(const std::string& path, int depth) {
    const ReadTable& table = Read(path);
    if (++m_files > kMaxTableFiles) {
      Refuse("the table and its includes come to more than " + std::to_string(kMaxTableFiles) +
             " files");
    }
    m_bytes += table.Size;
    if (m_bytes > kMaxTableBytes) {
      Refuse("the table and its includes come to more than " + std::to_string(kMaxTableBytes) +
             " bytes (4 MiB)");
    }
    m_open.insert(table.Id);
    // A copy: Read may add to the map that holds `table`.
    const std::vector<Include> includes = table.Includes;
    const FileId id = table.Id;
    for (const Include& include : includes) {
      const std::string where = path + ":" + std::to_string(include.Line) + ": ";
      for (const std::string& name : SplitTableList(include.Name)) {
        const std::optional<std::string> file = FindTableFile(name, &path);
        if (!file) throw EBrailleTable(m_tableList, NotFound(name));
        struct stat info {};
        if (::stat(file->c_str(), &info) == 0 && m_open.count({info.st_dev, info.st_ino})) {
          if (FileId{info.st_dev, info.st_ino} == id) Refuse(where + "the table includes itself");
          Refuse(where + "include " + name + " leads back to " + *file +
                 ", which includes this file: the tables include each other");
        }
        if (depth + 1 > kMaxIncludeDepth) {
          Refuse(where + "includes nest more than " + std::to_string(kMaxIncludeDepth) +
                 " deep");
        }
        Visit(*file, depth + 1);
      }
    }
    m_open.erase(id);
  }

  std::string m_tableList;
  std::map<FileId, ReadTable> m_read;  // every distinct file read, once
  std::set<FileId> m_open;             // the files whose includes are being followed
  int m_files = 0;
  std::uint64_t m_bytes = 0;
};

// --- the resolver's state for one compile -----------------------------------------------------

struct ResolverState {
  std::map<std::string, int> Depth;  // each file handed over, at the depth it was last included
  int Count = 0;                     // files handed over for this compile
  std::uint64_t Bytes = 0;
  std::vector<std::string> Handed;   // the last answer, and the array that points into it
  std::vector<char*> Pointers;
};

ResolverState& State() {
  static ResolverState state;
  return state;
}

}  // namespace

std::vector<std::string> SplitTableList(const std::string& tableList) {
  std::vector<std::string> entries;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = tableList.find(',', start);
    entries.push_back(tableList.substr(start, comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return entries;
}

std::optional<std::string> FindTableFile(const std::string& name, const std::string* base) {
  if (name.empty()) return std::nullopt;
  if (base) {
    const std::string beside = FolderOf(*base) + name;
    if (IsFile(beside)) return beside;
  }
  if (IsFile(name)) return name;
  const std::vector<std::string> folders = SplitTableList(SearchPath());
  for (std::size_t k = 0; k < folders.size(); ++k) {
    const std::string folder = folders[k].empty() ? "." : folders[k];
    if (IsFile(folder + "/" + name)) return folder + "/" + name;
    // liblouis looks in the liblouis/tables subfolder of every folder but the last.
    if (k + 1 == folders.size()) break;
    const std::string sub = folder + "/liblouis/tables/" + name;
    if (IsFile(sub)) return sub;
  }
  return std::nullopt;
}

void CheckTableFiles(const std::string& tableList) { IncludeScan(tableList).Run(); }

char** ResolveForLouis(const char* tableList, const char* base) {
  ResolverState& state = State();
  if (!tableList) return nullptr;
  int depth = 0;
  if (!base) {
    state.Depth.clear();
    state.Count = 0;
    state.Bytes = 0;
  } else if (const auto known = state.Depth.find(base); known != state.Depth.end()) {
    depth = known->second + 1;
  } else {
    LouisSession::Log(std::string("An include in ") + base + " was not expected");
    return nullptr;
  }
  const std::vector<std::string> entries = SplitTableList(tableList);
  std::vector<std::string> files;
  for (std::size_t k = 0; k < entries.size(); ++k) {
    std::string first;
    const std::string* from = nullptr;
    if (k == 0 && base) {
      first = base;
      from = &first;
    } else if (k > 0) {
      from = &entries[0];
    }
    const std::optional<std::string> file = FindTableFile(entries[k], from);
    if (!file) {
      LouisSession::Log(NotFound(entries[k]));
      return nullptr;
    }
    struct stat info {};
    if (::stat(file->c_str(), &info) != 0) {
      LouisSession::Log(*file + " cannot be read: " + std::strerror(errno));
      return nullptr;
    }
    if (const std::string refusal = Refusal(*file, info); !refusal.empty()) {
      LouisSession::Log(refusal);
      return nullptr;
    }
    if (depth > kMaxIncludeDepth) {
      LouisSession::Log(std::string(base) + ": includes nest more than " +
                        std::to_string(kMaxIncludeDepth) + " deep");
      return nullptr;
    }
    state.Bytes += static_cast<std::uint64_t>(info.st_size);
    if (++state.Count > kMaxTableFiles || state.Bytes > kMaxTableBytes) {
      LouisSession::Log("The table and its includes come to more than " +
                        std::to_string(kMaxTableFiles) + " files or " +
                        std::to_string(kMaxTableBytes) + " bytes");
      return nullptr;
    }
    files.push_back(*file);
  }
  for (const std::string& file : files) state.Depth[file] = depth;
  state.Handed = std::move(files);
  state.Pointers.clear();
  for (std::string& file : state.Handed) state.Pointers.push_back(file.data());
  state.Pointers.push_back(nullptr);
  return state.Pointers.data();
}

}  // namespace veltrane::translate
