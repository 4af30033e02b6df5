// The kesmo command: shows the dimension dialog and, after OK, rewrites the
// exchange file in the folder of its own executable. It takes no arguments.
#include <QApplication>
#include <new>

#include <kesmo/dimension/MemoryFailure.h>
#include <kesmo/dimension/Unit1.h>
#include <kesmo/util/Platform.h>
#include "app/qt/DialogWindow.h"
#include "app/qt/FontConfigLoader.h"
#include "app/qt/QtText.h"

namespace dialog = kesmo::dialog;
using kesmo::ExecutablePath;
using kesmo::kOutOfMemoryExitCode;
using kesmo::qt::DialogWindow;
using kesmo::qt::FontConfigLoader;
using kesmo::qt::ToQString;

namespace {

int ShowDialog(int argc, char* argv[]) {
  // The dialog's places and sizes are screen pixels at any screen resolution.
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  // The font configuration loads on a second thread while the application connects to the display.
  FontConfigLoader fontConfig;
  // Arguments are ignored, Qt's own options included: only the program's name goes on.
  int qtArgc = argc > 0 ? 1 : 0;
  QApplication app(qtArgc, argv);
  fontConfig.Wait();
  // The title is the caption of the program's message boxes.
  QApplication::setApplicationDisplayName(ToQString(dialog::kAppTitle));

  DialogWindow window(ExecutablePath());
  window.Start();
  QApplication::exec();
  // The host reads the exchange file whatever happened; the exit code carries nothing.
  return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  // The dialog's own events end the program themselves when memory runs out;
  // this catches the toolkit's allocations around them. Nothing has been
  // written then, so both files are as they were.
  try {
    return ShowDialog(argc, argv);
  } catch (const std::bad_alloc&) {
    return kOutOfMemoryExitCode;
  }
}
