// SPDX-License-Identifier: GPL-3.0-or-later
// Small helpers shared by the tests: a temporary folder and whole-file reads and writes.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace veltrane::test {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "veltrane-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    m_path = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& Path() const { return m_path; }
  std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

 private:
  std::filesystem::path m_path;
};

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The committed part files.
inline std::filesystem::path DataDir() { return VELTRANE_TEST_DATA_DIR; }

// Ordinary text of `cells` characters, lower-case words and blanks: one cell a character.
inline std::string OrdinaryText(int cells) {
  static const std::string kWords = "the quick brown fox jumps over the lazy dog ";
  std::string text;
  while (static_cast<int>(text.size()) < cells) text += kWords;
  text.resize(static_cast<std::size_t>(cells));
  return text;
}

// Copies the named committed part files into `folder`.
inline void CopyParts(const std::filesystem::path& folder, std::initializer_list<const char*> names) {
  for (const char* name : names) {
    std::filesystem::copy_file(DataDir() / name, folder / name,
                               std::filesystem::copy_options::overwrite_existing);
  }
}

}  // namespace veltrane::test
