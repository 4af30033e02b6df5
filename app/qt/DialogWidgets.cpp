#include "app/qt/DialogWidgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>
#include <utility>

#include "app/qt/LimitedLineEdit.h"
#include "app/qt/QtText.h"
#include "app/qt/RadioGroupBox.h"

namespace kesmo::qt {

namespace dialog = kesmo::dialog;

using dialog::ControlKind;
using dialog::ControlSpec;

QFont DialogFont(const dialog::FontSpec& row) {
  // Where a face is missing, the IPA Gothic faces stand in: IPAGothic has the
  // metrics of the Windows Gothic face, IPAPGothic is its proportional form
  // and carries Latin letters as well; Noto Sans CJK is the last resort.
  QStringList families{ToQString(row.family)};
  if (row.shiftJisCharset) {
    families << QStringLiteral("MS Gothic") << QStringLiteral("IPAGothic")
             << QStringLiteral("Noto Sans Mono CJK JP");
  } else {
    families << QStringLiteral("IPAPGothic") << QStringLiteral("Noto Sans CJK JP");
  }
  // The font names the first installed face alone. A missing face or a list
  // of faces makes Qt ask fontconfig for a sorted list of fallback faces for
  // every script of the text, the costliest step of the dialog's start.
  // Glyphs that the face lacks still come from fontconfig's fallbacks. The
  // installed faces are looked up in Qt's list, which (unlike hasFamily) asks
  // fontconfig nothing more.
  const QStringList installed = QFontDatabase::families();
  const auto first = std::find_if(families.cbegin(), families.cend(), [&](const QString& f) {
    return installed.contains(f, Qt::CaseInsensitive);
  });
  if (first != families.cend()) families = QStringList{*first};
  QFont font;
  font.setFamilies(families);
  font.setStyleHint(row.shiftJisCharset ? QFont::Monospace : QFont::SansSerif);
  font.setPixelSize(row.pixelHeight);
  // Unhinted outlines: the light auto-hinter that the system's setting asks
  // for analyses each face before its first glyph, a cost at every start
  // for the large CJK faces, for a difference hard to see at these sizes.
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

namespace {

QStringList ToQStringList(const std::vector<std::u16string>& texts) {
  QStringList list;
  list.reserve(static_cast<qsizetype>(texts.size()));
  for (const std::u16string& t : texts) list << ToQString(t);
  return list;
}

void SwitchInputMethodOff(QWidget& widget) {
  widget.setAttribute(Qt::WA_InputMethodEnabled, false);
  widget.setInputMethodHints(Qt::ImhLatinOnly | Qt::ImhNoPredictiveText);
}

QWidget* MakePanel(const ControlSpec& row, QWidget* parent) {
  auto* panel = new QFrame(parent);
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  if (row.hasBackground) {
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, ToQColor(row.background));
    panel->setPalette(palette);
    panel->setAutoFillBackground(true);
  }
  return panel;
}

QWidget* MakeLabel(const ControlSpec& row, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setTextFormat(Qt::PlainText);
  label->setText(ToQString(row.caption));
  if (row.centred) label->setAlignment(Qt::AlignCenter);
  return label;
}

QWidget* MakeMemo(const ControlSpec& row, QWidget* parent) {
  auto* memo = new QPlainTextEdit(parent);
  memo->setPlainText(ToQStringList(row.items).join(QLatin1Char('\n')));
  memo->setReadOnly(row.readOnly);
  memo->setLineWrapMode(row.wordWrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
  memo->setVerticalScrollBarPolicy(row.verticalScroll ? Qt::ScrollBarAlwaysOn
                                                      : Qt::ScrollBarAlwaysOff);
  memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  if (row.hasBackground) {
    QPalette palette = memo->palette();
    palette.setColor(QPalette::Base, ToQColor(row.background));
    memo->setPalette(palette);
  }
  return memo;
}

QWidget* MakeList(const ControlSpec& row, QWidget* parent) {
  auto* list = new QComboBox(parent);
  list->setEditable(false);
  list->addItems(ToQStringList(row.items));
  list->setCurrentIndex(row.defaultIndex);
  list->setMaxVisibleItems(16);
  return list;
}

QWidget* MakeEdit(const ControlSpec& row, QWidget* parent) {
  auto* edit = new LimitedLineEdit(row.maxLength, parent);
  edit->SetTextWhole(ToQString(row.defaultText));
  return edit;
}

QWidget* MakeButton(const ControlSpec& row, QWidget* parent) {
  auto* button = new QPushButton(ToQString(row.caption), parent);
  button->setDefault(row.isDefault);
  return button;
}

QWidget* MakeWidget(const ControlSpec& row, QWidget* parent) {
  switch (row.kind) {
    case ControlKind::Panel:
      return MakePanel(row, parent);
    case ControlKind::StaticText:
    case ControlKind::StatusLabel:
      return MakeLabel(row, parent);
    case ControlKind::Memo:
      return MakeMemo(row, parent);
    case ControlKind::Button:
      return MakeButton(row, parent);
    case ControlKind::List:
      return MakeList(row, parent);
    case ControlKind::Edit:
      return MakeEdit(row, parent);
    case ControlKind::CheckBox:
      return new QCheckBox(ToQString(row.caption), parent);
    case ControlKind::RadioGroup: {
      auto* group = new RadioGroupBox(ToQString(row.caption), ToQStringList(row.items),
                                      row.radioColumns, parent);
      group->SetItemIndex(row.defaultIndex);
      return group;
    }
  }
  return nullptr;
}

// A status label spans its parent's inner width along the bottom, one line high.
void PlaceAtBottom(QWidget& widget, const QWidget& parent) {
  const QRect inner = parent.contentsRect();
  const int height = widget.fontMetrics().height();
  widget.setGeometry(inner.left(), inner.bottom() + 1 - height, inner.width(), height);
}

void Place(QWidget& widget, const ControlSpec& row, const QWidget& parent) {
  if (row.alignBottom) {
    PlaceAtBottom(widget, parent);
    return;
  }
  const dialog::Rect& r = row.place;
  if (r.width > 0 && r.height > 0) {
    widget.setGeometry(r.left, r.top, r.width, r.height);
  } else {
    widget.adjustSize();
    widget.move(r.left, r.top);
  }
}

// Widgets that take the focus for a control in the tab chain.
std::vector<QWidget*> FocusTargets(QWidget* widget, ControlKind kind) {
  if (kind == ControlKind::RadioGroup) {
    const auto& buttons = static_cast<RadioGroupBox*>(widget)->Buttons();
    return {buttons.begin(), buttons.end()};
  }
  return {widget};
}

}  // namespace

DialogWidgets BuildDialogWidgets(QWidget& window) {
  DialogWidgets widgets;
  std::vector<std::pair<int32_t, const ControlSpec*>> tabbed;
  for (const ControlSpec& row : dialog::Controls()) {
    QWidget* parent = row.parent == dialog::ControlId::None ? &window : widgets.Find(row.parent);
    if (parent == nullptr) continue;  // the table lists parents before their contents
    QWidget* widget = MakeWidget(row, parent);
    if (row.hasFont) widget->setFont(DialogFont(row.font));
    if (row.imeOff) SwitchInputMethodOff(*widget);
    Place(*widget, row, *parent);
    if (row.tabOrder > 0) {
      tabbed.emplace_back(row.tabOrder, &row);
    } else if (row.kind == ControlKind::Memo) {
      widget->setFocusPolicy(Qt::ClickFocus);
    }
    if (row.id != dialog::ControlId::None) widgets.byId[static_cast<std::size_t>(row.id)] = widget;
  }

  std::stable_sort(tabbed.begin(), tabbed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  QWidget* previous = nullptr;
  for (const auto& [order, row] : tabbed) {
    QWidget* widget = widgets.Find(row->id);
    widgets.tabChain.push_back(widget);
    for (QWidget* target : FocusTargets(widget, row->kind)) {
      if (previous != nullptr) QWidget::setTabOrder(previous, target);
      previous = target;
    }
  }
  return widgets;
}

}  // namespace kesmo::qt
