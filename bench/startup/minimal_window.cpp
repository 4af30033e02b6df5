// The baseline of the start-up benchmark: the least a Qt Widgets program does
// to show one window of the dialog's size.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QWidget window;
  window.resize(509, 407);
  window.show();
  return QApplication::exec();
}
