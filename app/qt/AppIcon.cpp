/*
 * Paints the icon at run time from one drawing routine, once for each pixel size, and gathers the
 * pixmaps in a single QIcon for the caller to set on a window.
 */
#include "app/qt/AppIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace kesmo::qt {

namespace {

// Two extension lines and an arrowed dimension line between them, on the
// dialog's pale green.
QPixmap Paint(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  // The drawing is laid out on a 32-unit grid. At size 16 the factor is 0.5, so the extension line
  // at x = 26 falls on pixel 13 and the 1.5 pen becomes 0.75 wide.
  p.scale(size / 32.0, size / 32.0);
  p.setPen(QPen(QColor(64, 96, 64), 1.0));
  p.setBrush(QColor(192, 220, 192));
  p.drawRoundedRect(QRectF(0.5, 0.5, 31, 31), 4, 4);

  p.setPen(QPen(Qt::black, 1.5, Qt::SolidLine, Qt::FlatCap));
  p.drawLine(QPointF(6, 8), QPointF(6, 27));
  p.drawLine(QPointF(26, 8), QPointF(26, 27));
  p.drawLine(QPointF(6, 16), QPointF(26, 16));
  QPainterPath heads;
  heads.moveTo(6, 16);
  heads.lineTo(11, 13.5);
  heads.lineTo(11, 18.5);
  heads.closeSubpath();
  heads.moveTo(26, 16);
  heads.lineTo(21, 13.5);
  heads.lineTo(21, 18.5);
  heads.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::black);
  p.drawPath(heads);
  return pixmap;
}

}  // namespace

QIcon AppIcon() {
  QIcon icon;
  for (const int size : {16, 32}) icon.addPixmap(Paint(size));
  return icon;
}

}  // namespace kesmo::qt
