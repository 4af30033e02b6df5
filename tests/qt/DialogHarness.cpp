/*
 * Runs the real dialog window for the tests: a session starts it and waits until it is exposed and
 * active, a timer answers message boxes while the test is blocked, and small helpers pass files as
 * raw bytes.
 */
#include "tests/qt/DialogHarness.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "app/qt/QtText.h"

using kesmo::qt::ToU16;

DialogSession::DialogSession(const QString& folder)
    : window(ToU16(folder + QStringLiteral("/kesmo"))) {}

void DialogSession::Start() {
  window.Start();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  // An X server without a window manager (Xvfb) activates no window by itself.
  window.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&window));
}

MessageCatcher::MessageCatcher() {
  timer_.setInterval(5);
  // A modal box runs its own event loop, in which this timer still fires; the catcher therefore
  // has to exist before the action that opens the box.
  QObject::connect(&timer_, &QTimer::timeout, [this] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) return;
    seen.push_back({box->windowTitle(), box->text(), static_cast<int>(box->buttons().size())});
    if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
      ok->click();
    } else {
      box->reject();
    }
  });
  timer_.start();
}

QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  QCOMPARE(file.write(bytes), bytes.size());
}

QStringList CrLfLines(const QByteArray& bytes) {
  QStringList lines = QString::fromUtf8(bytes).split(QStringLiteral("\r\n"));
  // The closing CR LF leaves an empty piece behind it: "a\r\nb\r\n" gives a and b.
  if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
  return lines;
}
