#pragma once
// Text and colour conversions between the dialog table and Qt.
#include <QColor>
#include <QString>
#include <string>

#include <kesmo/dimension/DialogLayout.h>

namespace kesmo::qt {

inline QString ToQString(const std::u16string& text) { return QString::fromStdU16String(text); }

inline std::u16string ToU16(const QString& text) { return text.toStdU16String(); }

inline QColor ToQColor(const kesmo::dialog::Rgb& rgb) { return QColor(rgb.r, rgb.g, rgb.b); }

}  // namespace kesmo::qt
