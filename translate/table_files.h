// SPDX-License-Identifier: GPL-3.0-or-later
// The files of a liblouis table list, found and checked before liblouis reads any of them.
//
// liblouis opens whatever its resolver names: a device, a FIFO, a file of any size, and it
// follows `include` lines with no limit, so a table that includes itself recurses until the stack
// overflows. Every file it reads therefore comes through ResolveForLouis (installed by
// LouisSession), which finds files as liblouis's own resolver does and hands over only regular
// files within the limits below; and before a table list is compiled, CheckTableFiles follows its
// includes with a bounded scan of its own, so that a loop or a bad file is reported by name
// before liblouis starts.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace veltrane::translate {

// The most one table file may hold. The largest installed table is about 1.5 MB.
inline constexpr std::size_t kMaxTableFileBytes = std::size_t{4} << 20;
// The most liblouis may read for one table list, a file included twice counted twice. liblouis's
// compile time grows faster than the size (a 4 MiB table of one repeated rule takes over a
// minute); the installed tables come to at most about 1.5 MB.
inline constexpr std::size_t kMaxTableBytes = std::size_t{4} << 20;
// How deep includes may nest below a named table (the installed tables go 6 deep).
inline constexpr int kMaxIncludeDepth = 16;
// The most files liblouis may read for one table list, repeats counted (installed: at most 22).
inline constexpr int kMaxTableFiles = 256;

// The file liblouis would read for the table name `name` (one entry of a list, or the operand of
// an include line), or nothing. `base` is the file that names it (for an include, the including
// file; for a later entry of a list, the first entry as given), whose folder is searched first;
// then `name` itself (absolute, or from the current folder); then every folder of the table path
// (LOUIS_TABLEPATH's entries, else the installed folder) and its liblouis/tables subfolder.
// Folders are passed over; any other file is found, checked or not.
std::optional<std::string> FindTableFile(const std::string& name, const std::string* base);

// The entries of a comma-separated table list (empty entries kept).
std::vector<std::string> SplitTableList(const std::string& tableList);

// Finds every table of `tableList` and every file their include lines name, and checks each one
// before liblouis reads it: a regular file of at most kMaxTableFileBytes that can be opened;
// includes nested at most kMaxIncludeDepth deep, no file including itself through its own
// includes, at most kMaxTableFiles files and kMaxTableBytes bytes in all. Each distinct file is
// read once. Throws ETableFile for a file that fails (its path and the reason), and EBrailleTable
// ("Cannot resolve table 'x'") for a name that names no file.
void CheckTableFiles(const std::string& tableList);

// liblouis's table resolver (lou_registerTableResolver): FindTableFile for each entry of
// `tableList`, each file checked as above and the includes of one compile counted and their depth
// followed, so that not even an include our scan did not see leads to recursion without end. It
// returns nothing for a list it refuses, having logged why through LouisSession. The returned
// array stays ours (liblouis copies it) until the next call. Call only under a LouisSession.
char** ResolveForLouis(const char* tableList, const char* base);

}  // namespace veltrane::translate
