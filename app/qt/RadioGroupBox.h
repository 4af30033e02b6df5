#pragma once
// A captioned group of radio buttons laid out in columns, which (unlike a
// plain exclusive QButtonGroup) can also show no selection at all. It draws
// its own etched frame and caption in the dialog's normal font, where a
// QGroupBox would use a bold face and a frame image, both loaded at start.
#include <QButtonGroup>
#include <QRadioButton>
#include <QWidget>
#include <cstdint>
#include <vector>

namespace kesmo::qt {

class RadioGroupBox final : public QWidget {
 public:
  RadioGroupBox(const QString& caption, const QStringList& items, int32_t columns, QWidget* parent);

  // The checked button's index, -1 when none is checked.
  int32_t ItemIndex() const;
  // Checks the button at index; -1 unchecks every button.
  void SetItemIndex(int32_t index);
  const std::vector<QRadioButton*>& Buttons() const { return buttons_; }
  // The button that takes the focus when the group is entered.
  QRadioButton* FocusButton() const;
  const QString& Caption() const { return caption_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void ArrangeButtons();
  // Only the checked button (or the first, when none is) is a Tab stop, so
  // the group is one step in the tab chain; arrow keys move within it.
  void UpdateTabStops();

  QString caption_;
  QButtonGroup group_;
  std::vector<QRadioButton*> buttons_;
  int32_t columns_;
};

}  // namespace kesmo::qt
