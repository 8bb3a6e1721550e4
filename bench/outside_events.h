// SPDX-License-Identifier: GPL-3.0-or-later
// The window driven as a user drives it, from outside the program: pointer events made by the
// X server's XTest extension on a connection of the benchmark's own, and the frames counted as
// they reach the screen, by the Damage extension's reports on the window. The program takes
// the events from the server as it takes a user's.
#pragma once

#include <QRect>

#include <cstdint>
#include <memory>

namespace veltrane::bench {

class OutsideEvents {
 public:
  // Opens a connection of its own to the display of $DISPLAY and watches `window` (an X
  // window id) for changes drawn within `watched` (window coordinates). Available() is false
  // where there is no display or it lacks XTest or Damage.
  OutsideEvents(std::uint64_t window, QRect watched);
  ~OutsideEvents();
  OutsideEvents(const OutsideEvents&) = delete;
  OutsideEvents& operator=(const OutsideEvents&) = delete;

  bool Available() const;

  // The pointer to `screen` (root coordinates), a button pressed or released there.
  void MoveTo(int x, int y);
  void Button(bool press);

  // Forgets what was drawn so far.
  void Forget();
  // Keeps the watched area's pixels as they are on screen now, for WaitForChange.
  void Remember();
  // As WaitForFrame, until the watched area on screen differs from what Remember kept.
  bool WaitForChange(void (*pump)(), int timeoutMs);
  // Handles the program's events (`pump`, called again and again) until something is drawn
  // within the watched area, at most `timeoutMs`; whether it was.
  bool WaitForFrame(void (*pump)(), int timeoutMs);

 private:
  struct State;
  std::unique_ptr<State> m_state;
};

}  // namespace veltrane::bench
