// SPDX-License-Identifier: GPL-3.0-or-later
#include "outside_events.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>

#include <QElapsedTimer>

#include <cstring>
#include <vector>

namespace veltrane::bench {

// The connection and what is watched through it. Ready turns true only once the display, both
// extensions and the damage object are in place; the other methods use Connection unchecked, so
// ask Available() first.
struct OutsideEvents::State {
  Display* Connection = nullptr;
  Window Watched = 0;
  QRect Area;
  Damage Reports = 0;
  int DamageEvent = 0;
  bool Ready = false;
  std::vector<char> Kept;

  // The watched area's pixels on screen.
  std::vector<char> Pixels() const {
    XImage* image = XGetImage(Connection, Watched, Area.x(), Area.y(),
                              static_cast<unsigned>(Area.width()),
                              static_cast<unsigned>(Area.height()), AllPlanes, ZPixmap);
    if (!image) return {};
    // bytes_per_line counts any padding at the end of a row. The copy must come before
    // XDestroyImage, which frees the data.
    std::vector<char> pixels(image->data,
                             image->data + static_cast<std::size_t>(image->bytes_per_line) *
                                               static_cast<std::size_t>(image->height));
    XDestroyImage(image);
    return pixels;
  }
};

OutsideEvents::OutsideEvents(std::uint64_t window, QRect watched) : m_state(new State) {
  State& s = *m_state;
  s.Connection = XOpenDisplay(nullptr);
  if (!s.Connection) return;
  int event = 0, error = 0, major = 0, minor = 0;
  if (!XTestQueryExtension(s.Connection, &event, &error, &major, &minor)) return;
  // DamageEvent receives the extension's first event number, to which WaitForFrame adds
  // XDamageNotify.
  if (!XDamageQueryExtension(s.Connection, &s.DamageEvent, &error)) return;
  s.Watched = static_cast<Window>(window);
  s.Area = watched;
  // Raw rectangles report every drawing operation, so no XDamageSubtract is needed between frames.
  s.Reports = XDamageCreate(s.Connection, s.Watched, XDamageReportRawRectangles);
  // Waits until the server has handled the request, so that drawing from here on is reported.
  XSync(s.Connection, False);
  s.Ready = true;
}

OutsideEvents::~OutsideEvents() {
  State& s = *m_state;
  // A connection without the extensions is still closed here; Reports is then 0.
  if (!s.Connection) return;
  if (s.Reports) XDamageDestroy(s.Connection, s.Reports);
  XCloseDisplay(s.Connection);
}

bool OutsideEvents::Available() const { return m_state->Ready; }

void OutsideEvents::MoveTo(int x, int y) {
  XTestFakeMotionEvent(m_state->Connection, -1, x, y, CurrentTime);
  // No reply is awaited, so without the flush the event could stay in Xlib's buffer.
  XFlush(m_state->Connection);
}

void OutsideEvents::Button(bool press) {
  XTestFakeButtonEvent(m_state->Connection, 1, press ? True : False, CurrentTime);
  XFlush(m_state->Connection);
}

void OutsideEvents::Forget() {
  State& s = *m_state;
  // The round trip brings in reports the server has already sent, so the loop drops them too.
  XSync(s.Connection, False);
  while (XPending(s.Connection)) {
    XEvent event;
    XNextEvent(s.Connection, &event);
  }
}

void OutsideEvents::Remember() { m_state->Kept = m_state->Pixels(); }

bool OutsideEvents::WaitForChange(void (*pump)(), int timeoutMs) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < timeoutMs) {
    // A frame may redraw the same pixels, so waiting goes on with the time left: of 100 ms, 70
    // after a frame at 30.
    if (!WaitForFrame(pump, static_cast<int>(timeoutMs - clock.elapsed()))) return false;
    if (m_state->Pixels() != m_state->Kept) return true;
  }
  return false;
}

bool OutsideEvents::WaitForFrame(void (*pump)(), int timeoutMs) {
  State& s = *m_state;
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < timeoutMs) {
    pump();
    // XPending does not block, so pump() keeps getting its turn.
    while (XPending(s.Connection)) {
      XEvent event;
      XNextEvent(s.Connection, &event);
      if (event.type != s.DamageEvent + XDamageNotify) continue;
      const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
      const QRect drawn(damage.area.x, damage.area.y, damage.area.width, damage.area.height);
      // Later reports stay queued and can end the next wait at once, unless Forget() drops them.
      if (drawn.intersects(s.Area)) return true;
    }
  }
  return false;
}

}  // namespace veltrane::bench
