#pragma once
// Test harness for the Qt dialog: one dialog session in a folder that stands
// in for the command's folder, and a catcher that answers message boxes.
#include <QByteArray>
#include <QString>
#include <QTimer>
#include <vector>

#include <kesmo/dimension/Unit1.h>
#include "app/qt/DialogWindow.h"

// A window as the kesmo executable builds it, with the executable's path
// inside folder; the window makes and owns the form.
class DialogSession {
 public:
  explicit DialogSession(const QString& folder);

  // The show sequence, then the window shown and waited for.
  void Start();
  template <typename T>
  T* Get(kesmo::dialog::ControlId id) const {
    return qobject_cast<T*>(window.Widget(id));
  }

  const TForm1& Form() const { return *window.Form(); }

  kesmo::qt::DialogWindow window;
};

// Records and closes (with OK) every message box that opens while it lives.
class MessageCatcher {
 public:
  struct Seen {
    QString title;
    QString text;
    int buttonCount = 0;
  };

  MessageCatcher();
  std::vector<Seen> seen;

 private:
  QTimer timer_;
};

QByteArray ReadBytes(const QString& path);
void WriteBytes(const QString& path, const QByteArray& bytes);
// Lines of a CR LF text, without their ends.
QStringList CrLfLines(const QByteArray& bytes);
