// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a zip package back with libzip, for the tests of the 3MF writer.
#pragma once

#include <gtest/gtest.h>
#include <zip.h>

#include <string>
#include <vector>

namespace veltrane::test {

// The named entry of a zip package, inflated by libzip (which checks its CRC-32).
inline std::string ZipEntry(const std::string& bytes, const char* name) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
  EXPECT_NE(archive, nullptr);
  if (archive == nullptr) return {};
  std::string text;
  zip_file_t* file = zip_fopen(archive, name, 0);
  EXPECT_NE(file, nullptr);
  if (file != nullptr) {
    char buffer[1 << 16];
    zip_int64_t count;
    while ((count = zip_fread(file, buffer, sizeof buffer)) > 0)
      text.append(buffer, static_cast<std::size_t>(count));
    EXPECT_EQ(count, 0) << zip_error_strerror(zip_file_get_error(file));
    zip_fclose(file);
  }
  zip_close(archive);
  return text;
}

// The names of the package's entries, in their order.
inline std::vector<std::string> ZipNames(const std::string& bytes) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
  EXPECT_NE(archive, nullptr);
  if (archive == nullptr) return {};
  std::vector<std::string> names;
  for (zip_int64_t k = 0; k < zip_get_num_entries(archive, 0); ++k) {
    names.emplace_back(zip_get_name(archive, static_cast<zip_uint64_t>(k), 0));
  }
  zip_close(archive);
  return names;
}

}  // namespace veltrane::test
