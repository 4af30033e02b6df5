/*
 * Keeps one QRadioButton per item in a QButtonGroup and draws the frame and caption around them
 * itself. The group's checked id is the only record of the selection; each toggle, by user or
 * program, leads to UpdateTabStops, which moves the Tab stop to the button that FocusButton names.
 * Button places are worked out anew on every resize.
 */
#include "app/qt/RadioGroupBox.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include <kesmo/dimension/RadioLayout.h>

namespace kesmo::qt {

namespace dialog = kesmo::dialog;

RadioGroupBox::RadioGroupBox(const QString& caption, const QStringList& items, int32_t columns,
                             QWidget* parent)
    : QWidget(parent), caption_(caption), group_(this), columns_(std::max<int32_t>(columns, 1)) {
  for (qsizetype i = 0; i < items.size(); ++i) {
    auto* button = new QRadioButton(items[i], this);
    // The id is the item's index, so checkedId serves directly as ItemIndex; it is -1 when nothing
    // is checked.
    group_.addButton(button, static_cast<int>(i));
    buttons_.push_back(button);
  }
  connect(&group_, &QButtonGroup::idToggled, this, [this](int, bool) { UpdateTabStops(); });
  UpdateTabStops();
}

int32_t RadioGroupBox::ItemIndex() const { return group_.checkedId(); }

void RadioGroupBox::SetItemIndex(int32_t index) {
  if (index >= 0 && index < static_cast<int32_t>(buttons_.size())) {
    buttons_[static_cast<std::size_t>(index)]->setChecked(true);
    return;
  }
  // An exclusive group refuses to uncheck its last checked button.
  group_.setExclusive(false);
  for (QRadioButton* button : buttons_) button->setChecked(false);
  group_.setExclusive(true);
  UpdateTabStops();
}

QRadioButton* RadioGroupBox::FocusButton() const {
  if (buttons_.empty()) return nullptr;
  const int32_t index = ItemIndex();
  // With no selection the index -1 is raised to 0, the first button.
  return buttons_[static_cast<std::size_t>(std::max<int32_t>(index, 0))];
}

void RadioGroupBox::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The places depend on the font's height too, but a font change alone does not run this again,
  // so set the font before the size.
  ArrangeButtons();
}

// An etched frame from the middle of the caption line down, the caption on
// it at 8 pixels in. Drawn directly: the style's group-box frame is an image
// that would be decoded at start.
void RadioGroupBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QFontMetrics metrics(font());
  // The 2 pixels taken off leave room for the second outline: in a widget 100 wide the dark one
  // spans columns 0 to 98 and the light one 1 to 99.
  const QRect frame = rect().adjusted(0, metrics.height() / 2, -2, -2);
  painter.setPen(palette().color(QPalette::Dark));
  painter.drawRect(frame);
  painter.setPen(palette().color(QPalette::Light));
  painter.drawRect(frame.translated(1, 1));

  const QRect text(8, 0, metrics.horizontalAdvance(caption_) + 4, metrics.height());
  // Covers the frame's top line behind the caption, so it must follow both outlines. The 4 extra
  // pixels leave 2 on either side of the text.
  painter.fillRect(text, palette().window());
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(text, Qt::AlignCenter | Qt::TextSingleLine, caption_);
}

void RadioGroupBox::ArrangeButtons() {
  const std::vector<dialog::Rect> places =
      dialog::RadioButtonPlaces(width(), height(), static_cast<int32_t>(buttons_.size()), columns_,
                                QFontMetrics(font()).height());
  for (std::size_t i = 0; i < places.size(); ++i) {
    const dialog::Rect& p = places[i];
    buttons_[i]->setGeometry(p.left, p.top, p.width, p.height);
  }
}

void RadioGroupBox::UpdateTabStops() {
  const QRadioButton* stop = FocusButton();
  for (QRadioButton* button : buttons_) {
    // ClickFocus takes a button out of the Tab chain but still lets the mouse focus it.
    button->setFocusPolicy(button == stop ? Qt::StrongFocus : Qt::ClickFocus);
  }
}

}  // namespace kesmo::qt
