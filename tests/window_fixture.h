// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's test fixture: a real window under a display, driven by real pointer, key
// and wheel events.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWheelEvent>
#include <QWindow>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "plate/part_library.h"
#include "test_support.h"
#include "scene/camera.h"
#include "ui/event_dispatch.h"
#include "ui/main_window.h"

namespace veltrane::ui {

struct ShownError {
  QString caption;
  QString text;
};

inline QString ToQString(const std::filesystem::path& path) {
  return QString::fromStdString(path.string());
}

// Runs `action` on the modal widget of type T once it is up, from inside its event loop.
template <typename T>
void WhenModal(std::function<void(T*)> action) {
  auto* timer = new QTimer;
  auto ticks = std::make_shared<int>(0);
  QObject::connect(timer, &QTimer::timeout, [timer, ticks, action] {
    if (auto* widget = qobject_cast<T*>(QApplication::activeModalWidget())) {
      timer->stop();
      timer->deleteLater();
      action(widget);
    } else if (++*ticks > 500) {
      timer->stop();
      timer->deleteLater();
      ADD_FAILURE() << "no modal " << T::staticMetaObject.className() << " appeared";
    }
  });
  timer->start(10);
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Whatever the window looks up through the standard places stays away from the user's own.
    QStandardPaths::setTestModeEnabled(true);
    QSettings(QStringLiteral("Quorvel"), QStringLiteral("Veltrane")).clear();
    SetErrorPresenter([this](const QString& caption, const QString& text) {
      m_errors.push_back({caption, text});
    });
  }

  void TearDown() override {
    SetErrorPresenter({});
    QSettings(QStringLiteral("Quorvel"), QStringLiteral("Veltrane")).clear();
  }

  // A shown window reading its parts from `parts` (the committed ones by default). Tests run in
  // parallel on one display, so whether the window is also the active one is left open: focus
  // is checked as the window's focus widget, and events go to the window or widget directly.
  TForm1& Open(std::optional<plate::PartLibrary> parts = plate::PartLibrary(test::DataDir())) {
    m_form = std::make_unique<TForm1>(std::move(parts));
    m_form->SetUrlOpener([this](const QUrl& url) {
      m_opened.push_back(url);
      return m_desktopOpens;
    });
    m_form->show();
    m_form->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(m_form.get()));
    // Qt drops a movement to where the pointer already is: start each test from a neutral place.
    MoveTo(QPoint(600, 175));
    return *m_form;
  }

  template <typename T = QWidget>
  T* Find(const char* name) {
    T* widget = m_form->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }

  QString Status() { return Find<QLabel>("Label7")->text(); }
  QLineEdit* Edit() { return Find<QLineEdit>("Edit4"); }
  QWidget* Knob() { return Find("Shape1"); }
  bool EditHasFocus() { return m_form->focusWidget() == Edit(); }

  // Where a point of `widget` lies in the window, for the pointer.
  QPoint InWindow(QWidget* widget, QPoint local) { return widget->mapTo(m_form.get(), local); }
  QPoint Centre(QWidget* widget) { return InWindow(widget, widget->rect().center()); }

  // Pointer events go in through the window as the display delivers them, so Qt picks the
  // receiver itself (with the grab by a pressed widget).
  QWindow* Window() { return m_form->windowHandle(); }
  void MoveTo(QPoint at) { QTest::mouseMove(Window(), at); }
  void Press(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mousePress(Window(), button, {}, at);
  }
  void Release(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseRelease(Window(), button, {}, at);
  }
  // Drags the knob `dx` pixels along in one movement: onto its grip, press, move, release.
  void DragKnob(int dx) {
    const QPoint grip = InWindow(Knob(), QPoint(7, 7));
    MoveTo(grip);
    Press(grip);
    MoveTo(grip + QPoint(dx, 0));
    Release(grip + QPoint(dx, 0));
  }
  void Click(const char* name) {
    QWidget* widget = Find(name);
    Press(Centre(widget));
    Release(Centre(widget));
  }

  // Replaces the prompt (selected at start) with `text`, typed key by key.
  void Type(const QString& text) {
    ASSERT_TRUE(EditHasFocus());
    QTest::keyClick(Edit(), Qt::Key_Backspace);
    for (const QChar ch : text) {
      if (ch.unicode() < 128) {
        QTest::keyClick(Edit(), ch.toLatin1());
      } else {  // beyond ASCII there is no key code: the key carries only its text
        QTest::sendKeyEvent(QTest::Click, Edit(), Qt::Key_unknown, QString(ch), Qt::NoModifier);
      }
    }
    ASSERT_EQ(Edit()->text(), text);
  }

  // One wheel event from the display at `at` in the window.
  void Wheel(QPoint at, int delta) {
    QWheelEvent event(QPointF(at), QPointF(m_form->mapToGlobal(at)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // As the display delivers it (sendEvent would mark it synthetic, and Qt hands a synthetic
    // wheel event to one widget only, never up to the parents).
    QSpontaneKeyEvent::setSpontaneous(&event);
    qApp->notify(Window(), &event);
  }

  float CameraDistance() {
    scene::TGLCamera& camera = *m_form->Scene().GLCamera1;
    const scene::TAffineVector c = camera.Position.AsAffineVector();
    const scene::TAffineVector t = camera.TargetPosition();
    return std::hypot(c.x - t.x, c.y - t.y, c.z - t.z);
  }

  std::unique_ptr<TForm1> m_form;
  std::vector<ShownError> m_errors;
  std::vector<QUrl> m_opened;
  bool m_desktopOpens = true;  // what the desktop answers to an address handed to it
};

// The body of a window test program's main(): the settings of its tests stay in a folder of
// their own, and file dialogs are Qt's own, which the tests can drive.
inline int RunWindowTests(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Test discovery runs at build time without a display.
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();

  QTemporaryDir settings;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
  QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, settings.path() + "/system");
  QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}

}  // namespace veltrane::ui
