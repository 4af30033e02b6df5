#include "app/qt/LimitedLineEdit.h"

#include <algorithm>

namespace kesmo::qt {

namespace {
// QLineEdit's own default: effectively no limit.
constexpr int kNoLimit = 32767;
}  // namespace

LimitedLineEdit::LimitedLineEdit(int32_t limit, QWidget* parent)
    : QLineEdit(parent), limit_(limit > 0 ? limit : kNoLimit) {
  setMaxLength(limit_);
  connect(this, &QLineEdit::textChanged, this,
          [this](const QString& text) { FitMaxLength(text.size()); });
}

void LimitedLineEdit::SetTextWhole(const QString& text) {
  // QLineEdit cuts a text longer than its maximum, so widen it first.
  FitMaxLength(text.size());
  setText(text);
}

void LimitedLineEdit::FitMaxLength(qsizetype length) {
  const qsizetype wanted = std::max<qsizetype>(limit_, length);
  if (wanted != maxLength()) setMaxLength(static_cast<int>(std::min<qsizetype>(wanted, kNoLimit)));
}

}  // namespace kesmo::qt
