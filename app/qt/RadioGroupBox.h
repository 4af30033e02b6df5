#pragma once
// A captioned group of radio buttons laid out in columns, which (unlike a
// plain exclusive QButtonGroup) can also show no selection at all.
#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <cstdint>
#include <vector>

class RadioGroupBox final : public QGroupBox {
 public:
  RadioGroupBox(const QString& caption, const QStringList& items, int32_t columns,
                QWidget* parent);

  // The checked button's index, -1 when none is checked.
  int32_t ItemIndex() const;
  // Checks the button at index; -1 unchecks every button.
  void SetItemIndex(int32_t index);
  const std::vector<QRadioButton*>& Buttons() const { return buttons_; }
  // The button that takes the focus when the group is entered.
  QRadioButton* FocusButton() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void ArrangeButtons();
  // Only the checked button (or the first, when none is) is a Tab stop, so
  // the group is one step in the tab chain; arrow keys move within it.
  void UpdateTabStops();

  QButtonGroup group_;
  std::vector<QRadioButton*> buttons_;
  int32_t columns_;
};
