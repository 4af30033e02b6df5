#pragma once
// The dialog described as data: every control with its place, texts, items,
// default, length limit, input-method setting and tab order. Each front end
// builds its widgets from this table only.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kesmo {

namespace dialog {

enum class ControlId : int32_t {
  None,
  Panel1,
  Panel2,
  LabelM,
  Memo1,
  Button1,
  Button2,
  ComboBox1,
  ComboBox2,
  ComboBox3,
  ComboBox4,
  ComboBox5,
  Edit1,
  Edit2,
  Edit3,
  Edit4,
  Edit5,
  Edit6,
  Edit7,
  Edit8,
  Edit9,
  CheckBox1,
  CheckBox2,
  CheckBox3,
  CheckBox4,
  RadioGroup1,
  RadioGroup2,
  Count,  // not a control: the number of ids, which sizes arrays indexed by id
};

inline constexpr std::size_t kControlIdCount = static_cast<std::size_t>(ControlId::Count);

enum class ControlKind {
  Panel,
  StaticText,
  StatusLabel,
  Memo,
  Button,
  List,
  Edit,
  CheckBox,
  RadioGroup
};

struct Rect {
  int32_t left = 0, top = 0, width = 0, height = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
};

struct Rgb {
  int32_t r = 0, g = 0, b = 0;
};

struct FontSpec {
  std::u16string family;
  int32_t pixelHeight = 0;
  bool shiftJisCharset = false;
};

struct ControlSpec {
  ControlId id = ControlId::None;  // None for static texts
  ControlKind kind = ControlKind::StaticText;
  ControlId parent = ControlId::None;  // None: the client area itself
  Rect place;                          // within the parent; width/height 0 = natural size
  std::u16string caption;              // static text, check box, radio group, button
  std::vector<std::u16string> items;   // list or radio items; memo lines
  int32_t defaultIndex = -1;           // list / radio default; -1 none
  std::u16string defaultText;          // edit default
  int32_t maxLength = 0;               // edit length limit; 0 none
  bool imeOff = false;                 // input method switched off
  int32_t tabOrder = 0;                // 1.. for input controls; 0 not in the tab chain
  int32_t radioColumns = 0;            // radio groups: columns
  bool hasBackground = false;          // background colour given below
  Rgb background;
  bool hasFont = false;  // a font of its own, given below; otherwise the window's
  FontSpec font;
  bool alignBottom = false;  // status label: aligned to the bottom of its parent, full width
  bool centred = false;      // text centred
  bool readOnly = false;     // memo
  bool verticalScroll = false;
  bool wordWrap = true;
  bool isDefault = false;  // button pressed by Enter
  bool isCancel = false;   // button pressed by Escape
};

struct WindowSpec {
  std::u16string caption;
  int32_t clientWidth = 0, clientHeight = 0;
  Rgb background;
  FontSpec font;
  bool resizable = false;
  bool minimizeBox = true;
  bool maximizeBox = false;
};

extern const char16_t kAppTitle[];  // "Kesmo－ドルミナ", caption of every message box

// The messages with which the run stops before it sends anything: a measured
// length of zero, and numbers that would overflow into no finite value.
extern const char16_t kZeroLengthMessage[];
extern const char16_t kTooLargeMessage[];

const WindowSpec& Window();
// Every control, panels first, then the contents of each panel.
const std::vector<ControlSpec>& Controls();
const ControlSpec& Control(ControlId id);

}  // namespace dialog

}  // namespace kesmo
