// A second reference for the start-up benchmark: the minimal window with one
// line of Japanese text in the system's default font. The difference to the
// empty window is what showing any text costs (the font configuration, one
// face, its first glyphs), work the dialog cannot skip.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QWidget window;
  window.resize(509, 407);
  QLabel label(QString::fromUtf8("寸法値の文字種"), &window);
  label.move(8, 8);
  window.show();
  return QApplication::exec();
}
