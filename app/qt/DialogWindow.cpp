/*
 * Joins the form's logic to a Qt dialog. The constructor sets up the window and builds its
 * controls from the table; Start then makes the form, lets it fill the controls and shows the
 * window. From there clicks, Escape and closing go to the form's handlers, and the form reads and
 * writes controls by ControlId through the accessors. An accessor whose control is absent or of
 * another kind returns -1, an empty text or false, or does nothing. The closed_ flag is shared by
 * the buttons and the close event, so that no button reaches the form once closing has begun.
 */
#include "app/qt/DialogWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <utility>

#include <kesmo/dimension/Unit1.h>
#include <kesmo/dimension/WindowPlacement.h>
#include "app/qt/AppIcon.h"
#include "app/qt/LimitedLineEdit.h"
#include "app/qt/QtText.h"
#include "app/qt/RadioGroupBox.h"

namespace kesmo::qt {

namespace dialog = kesmo::dialog;
namespace placement = kesmo::placement;
using kesmo::MessageKind;

using dialog::ControlId;

DialogWindow::DialogWindow(std::u16string executablePath)
    : executablePath_(std::move(executablePath)) {
  const dialog::WindowSpec& row = dialog::Window();
  // A fixed single border with the system menu and minimise, but no maximise.
  Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (row.minimizeBox) flags |= Qt::WindowMinimizeButtonHint;
  if (row.maximizeBox) flags |= Qt::WindowMaximizeButtonHint;
  if (!row.resizable) flags |= Qt::MSWindowsFixedSizeDialogHint;
  setWindowFlags(flags);
  setWindowTitle(ToQString(row.caption));
  setWindowIcon(AppIcon());
  // The dialog's font is also the application's, so that text documents and
  // message boxes start with it instead of loading the system's default face.
  const QFont font = DialogFont(row.font);
  QApplication::setFont(font);
  setFont(font);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, ToQColor(row.background));
  setPalette(palette);
  setAutoFillBackground(true);
  setSizeGripEnabled(false);
  if (row.resizable) {
    resize(row.clientWidth, row.clientHeight);
  } else {
    setFixedSize(row.clientWidth, row.clientHeight);
  }

  // The client size has to be settled by now: a bottom-aligned control is placed once, from its
  // parent's inner rectangle at the moment it is built.
  widgets_ = BuildDialogWidgets(*this);
  auto* ok = qobject_cast<QPushButton*>(Widget(ControlId::Button1));
  auto* cancel = qobject_cast<QPushButton*>(Widget(ControlId::Button2));
  if (ok != nullptr) {
    connect(ok, &QPushButton::clicked, this, [this] {
      // The form exists only after Start, and a click that arrives once closing has begun must not
      // start the form's work again.
      if (form_ != nullptr && !closed_) form_->Button1Click();
    });
  }
  if (cancel != nullptr) connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
}

// Defined here because the header only declares TForm1, and unique_ptr needs the complete type to
// delete it.
DialogWindow::~DialogWindow() = default;

// The form's show sequence runs while the window is still hidden, so what it sets is in place at
// the first paint. Buttons do nothing before this call.
void DialogWindow::Start() {
  form_ = std::make_unique<TForm1>(*this, executablePath_);
  form_->FormShow();
  if (!widgets_.tabChain.empty()) widgets_.tabChain.front()->setFocus(Qt::OtherFocusReason);
  show();
}

int32_t DialogWindow::ItemIndex(ControlId id) const {
  QWidget* widget = Widget(id);
  if (auto* list = qobject_cast<QComboBox*>(widget)) return list->currentIndex();
  // RadioGroupBox declares no Q_OBJECT, which qobject_cast needs, hence dynamic_cast here and for
  // LimitedLineEdit below.
  if (auto* group = dynamic_cast<RadioGroupBox*>(widget)) return group->ItemIndex();
  return -1;
}

void DialogWindow::SetItemIndex(ControlId id, int32_t index) {
  QWidget* widget = Widget(id);
  if (auto* list = qobject_cast<QComboBox*>(widget)) {
    // An index outside the list clears the selection: with 3 items, 3 becomes -1 just as -5 does.
    list->setCurrentIndex(index >= 0 && index < list->count() ? index : -1);
  } else if (auto* group = dynamic_cast<RadioGroupBox*>(widget)) {
    group->SetItemIndex(index);
  }
}

void DialogWindow::SetItems(ControlId id, const std::vector<std::u16string>& items) {
  auto* list = qobject_cast<QComboBox*>(Widget(id));
  if (list == nullptr) return;
  list->clear();
  for (const std::u16string& item : items) list->addItem(ToQString(item));
  // Filling an empty list selects its first item; the dialog's lists start unselected.
  list->setCurrentIndex(-1);
}

std::u16string DialogWindow::Text(ControlId id) const {
  QWidget* widget = Widget(id);
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) return ToU16(edit->text());
  if (auto* label = qobject_cast<QLabel*>(widget)) return ToU16(label->text());
  return {};
}

void DialogWindow::SetText(ControlId id, const std::u16string& text) {
  QWidget* widget = Widget(id);
  if (auto* edit = dynamic_cast<LimitedLineEdit*>(widget)) {
    // A plain setText would cut a text longer than the typing limit.
    edit->SetTextWhole(ToQString(text));
  } else if (auto* label = qobject_cast<QLabel*>(widget)) {
    label->setText(ToQString(text));
  }
}

bool DialogWindow::Checked(ControlId id) const {
  auto* box = qobject_cast<QCheckBox*>(Widget(id));
  return box != nullptr && box->isChecked();
}

void DialogWindow::SetChecked(ControlId id, bool checked) {
  if (auto* box = qobject_cast<QCheckBox*>(Widget(id))) box->setChecked(checked);
}

void DialogWindow::ShowMessage(const std::u16string& text, MessageKind kind) {
  const QMessageBox::Icon icon =
      kind == MessageKind::Warning ? QMessageBox::Warning : QMessageBox::Question;
  QMessageBox box(icon, ToQString(dialog::kAppTitle), ToQString(text), QMessageBox::Ok, this);
  // Runs a nested event loop, so the caller goes on only after the box is dismissed.
  box.exec();
}

void DialogWindow::SetFocus(ControlId id) {
  QWidget* widget = Widget(id);
  // The group widget is only a frame, so the focus goes to its checked button, or its first. An
  // empty group gives nullptr, which the next test catches.
  if (auto* group = dynamic_cast<RadioGroupBox*>(widget)) widget = group->FocusButton();
  if (widget != nullptr) widget->setFocus(Qt::OtherFocusReason);
}

void DialogWindow::GetPosition(int32_t& left, int32_t& top) const {
  const QPoint corner = pos();
  left = corner.x();
  top = corner.y();
}

void DialogWindow::SetPosition(int32_t left, int32_t top) { move(left, top); }

bool DialogWindow::IsPositionVisible(int32_t left, int32_t top) const {
  std::vector<placement::ScreenArea> screens;
  for (const QScreen* screen : QGuiApplication::screens()) {
    const QRect area = screen->availableGeometry();
    screens.push_back({area.x(), area.y(), area.width(), area.height()});
  }
  const QRect frame = frameGeometry();
  // The fourth argument is the height of the frame above the client area: with the frame at y =
  // 100 and the client area at y = 130 it is 30.
  return placement::CaptionReachable(left, top, frame.width(), geometry().y() - frame.y(), screens);
}

void DialogWindow::SetStatus(const std::u16string& text) {
  auto* label = qobject_cast<QLabel*>(Widget(ControlId::LabelM));
  if (label == nullptr) return;
  label->setText(ToQString(text));
  // Paints at once; setText alone would wait for the event loop, which cannot run while the form
  // is busy.
  label->repaint();
}

void DialogWindow::Close() { close(); }

// QDialog's own reject, which hides the dialog, is not called: what Cancel does is left to the
// form.
void DialogWindow::reject() {
  if (form_ != nullptr && !closed_) form_->Button2Click();
}

void DialogWindow::closeEvent(QCloseEvent* event) {
  // The form's closing sequence runs once, whatever closes the window, and
  // never stops the closing.
  if (!closed_) {
    // Set before FormClose, so that a second close event arriving during that call does not run it
    // again.
    closed_ = true;
    if (form_ != nullptr) form_->FormClose();
  }
  // QDialog's closeEvent is left out on purpose: it would call reject(), which here means pressing
  // Cancel.
  event->accept();
}

}  // namespace kesmo::qt
