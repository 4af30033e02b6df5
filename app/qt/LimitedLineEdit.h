#pragma once
// A line edit whose length limit restricts typing only: text set by the
// program is shown whole even when it is longer than the limit, and typing
// then cannot make it longer than it is.
#include <QLineEdit>
#include <cstdint>

namespace kesmo::qt {

class LimitedLineEdit final : public QLineEdit {
 public:
  LimitedLineEdit(int32_t limit, QWidget* parent);

  // Sets the text unchanged, whatever its length.
  void SetTextWhole(const QString& text);
  int32_t Limit() const { return limit_; }

 private:
  void FitMaxLength(qsizetype length);

  int32_t limit_;
};

}  // namespace kesmo::qt
