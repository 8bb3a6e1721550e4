// SPDX-License-Identifier: GPL-3.0-or-later
// A request to stop long work early: made on one thread (the window's Cancel), read between the
// steps of the work on the thread that does it. Nothing is killed; the work stops where it looks.
#pragma once

#include <atomic>
#include <stdexcept>

namespace veltrane::core {

// Work stopped because its caller asked it to; what it had made is thrown away.
class ECancelled : public std::runtime_error {
 public:
  ECancelled();
};

// A view of the caller's flag, which must outlive it. Made empty, it never stops anything.
class CancelFlag {
 public:
  CancelFlag() = default;
  explicit CancelFlag(const std::atomic<bool>* flag) : m_flag(flag) {}

  bool Requested() const { return m_flag && m_flag->load(std::memory_order_relaxed); }
  // Throws ECancelled once the caller has asked.
  void Check() const {
    if (Requested()) throw ECancelled();
  }

 private:
  const std::atomic<bool>* m_flag = nullptr;
};

}  // namespace veltrane::core
