// The dialog's controls, texts and places. Sizes are pixels; places of the
// contents are within their panel.
#include <utility>

#include <kesmo/dimension/DialogLayout.h>

namespace kesmo {

namespace dialog {

const char16_t kAppTitle[] = u"Kesmo\uFF0D\u30C9\u30EB\u30DF\u30CA";
const char16_t kZeroLengthMessage[] = u"寸法が「0」になりますので作図出来ません";
const char16_t kTooLargeMessage[] = u"数値が大き過ぎますので作図出来ません";

namespace {

constexpr Rgb kPaleGreen{192, 220, 192};
constexpr Rgb kMemoBlue{187, 235, 244};
constexpr int32_t kClientWidth = 509;
constexpr int32_t kClientHeight = 407;
// Panel2 takes this strip at the bottom of the client area and Panel1 the rest: 407 - 41 = 366
// pixels, which is also the top of Panel2.
constexpr int32_t kButtonPanelHeight = 41;

// Leaves parent at its ControlSpec default, unlike the other helpers, which put their controls on
// Panel1 or Panel2.
ControlSpec Panel(ControlId id, Rect place) {
  ControlSpec c;
  c.id = id;
  c.kind = ControlKind::Panel;
  c.place = place;
  c.hasBackground = true;
  c.background = kPaleGreen;
  return c;
}

// Only the left and top are given: width and height stay 0, so the table holds no size for a text.
// No id is set either, so a label cannot be told apart by id through Control().
ControlSpec Label(std::u16string text, int32_t left, int32_t top) {
  ControlSpec c;
  c.kind = ControlKind::StaticText;
  c.parent = ControlId::Panel1;
  c.place = {left, top, 0, 0};
  c.caption = std::move(text);
  return c;
}

// The common part of the lists, edits, check boxes and radio groups. It fixes Panel1 as the
// parent, so places passed in are relative to that panel.
ControlSpec Input(ControlId id, ControlKind kind, int32_t tabOrder, Rect place) {
  ControlSpec c;
  c.id = id;
  c.kind = kind;
  c.parent = ControlId::Panel1;
  c.place = place;
  c.tabOrder = tabOrder;
  return c;
}

// defaultIndex counts from 0 within items; -1 goes with a list that has no items here.
ControlSpec List(ControlId id, int32_t tabOrder, Rect place, std::vector<std::u16string> items,
                 int32_t defaultIndex) {
  ControlSpec c = Input(id, ControlKind::List, tabOrder, place);
  c.items = std::move(items);
  c.defaultIndex = defaultIndex;
  c.imeOff = true;
  return c;
}

// imeOff is true for the fields with numeric defaults and false for the prefix and suffix texts,
// which may need Japanese input.
ControlSpec Edit(ControlId id, int32_t tabOrder, Rect place, std::u16string defaultText,
                 int32_t maxLength, bool imeOff) {
  ControlSpec c = Input(id, ControlKind::Edit, tabOrder, place);
  c.defaultText = std::move(defaultText);
  c.maxLength = maxLength;
  c.imeOff = imeOff;
  return c;
}

ControlSpec CheckBox(ControlId id, int32_t tabOrder, Rect place, std::u16string caption) {
  ControlSpec c = Input(id, ControlKind::CheckBox, tabOrder, place);
  c.caption = std::move(caption);
  return c;
}

// The first item is the default. With two columns, the two items of each group in this dialog fit
// side by side in one row.
ControlSpec RadioGroup(ControlId id, int32_t tabOrder, Rect place, std::u16string caption,
                       std::vector<std::u16string> items) {
  ControlSpec c = Input(id, ControlKind::RadioGroup, tabOrder, place);
  c.caption = std::move(caption);
  c.items = std::move(items);
  c.defaultIndex = 0;
  c.radioColumns = 2;
  return c;
}

// Does not build on Input, because that would place the button on Panel1.
ControlSpec Button(ControlId id, int32_t tabOrder, Rect place, std::u16string caption) {
  ControlSpec c;
  c.id = id;
  c.kind = ControlKind::Button;
  c.parent = ControlId::Panel2;
  c.place = place;
  c.caption = std::move(caption);
  c.tabOrder = tabOrder;
  return c;
}

// Items 1 and 11 show the same triangle; they are different marker codes.
std::vector<std::u16string> EndMarkerItems() {
  // The positions 0 to 11 agree with the end kinds in DimensionEnds.h, where 0 is the line arrow,
  // so the order of these texts carries meaning and must not change.
  return {u"線矢印", u"△", u"□", u"Ｏ", u"○", u"■", u"▲", u"●", u"～", u"＞", u"／", u"△"};
}

// Each entry is one line of the memo. The memo does not wrap, so a long sentence is broken by hand
// here, and the ideographic spaces (U+3000) indent its continuation.
std::vector<std::u16string> HelpLines() {
  return {
      u"◇寸法値の水平位置を",
      u"\u3000指定出来る水平寸法線",
      u"\u3000を作図します",
      u"◇寸法値の位置指定は",
      u"\u3000寸法値が中央の場合は",
      u"\u3000\u3000\u3000中下点基準",
      u"\u3000寸法値が左出しの場合は",
      u"\u3000\u3000\u3000右下点基準\u3000",
      u"\u3000寸法値が右出しの場合は",
      u"\u3000\u3000\u3000左下点基準",
      u"\u3000となります",
      u"◇寸法値が寸法補助線間",
      u"\u3000及び、寸法補助線と",
      u"\u3000重なる場合には",
      u"\u3000逆矢印にはなりません",
      u"\u3000",
      u"◆ブロック図形内のもの",
      u"\u3000は処理出来ませんので",
      u"\u3000御注意下さい。",
      u"\u3000ブロック編集内で行う",
      u"\u3000場合には、本ソフトを",
      u"\u3000Jw_cadのインストール・",
      u"\u3000フォルダに配置して",
      u"\u3000実行を行う必要がある",
      u"\u3000場合があります。",
  };
}

// Both panels come first, so a parent precedes its children in the list. The tab order is a
// separate number that runs from 1 to 20 on Panel1 and goes on with 21 and 22 on Panel2; a new
// input needs the later numbers moved up.
std::vector<ControlSpec> BuildControls() {
  std::vector<ControlSpec> c;
  c.push_back(Panel(ControlId::Panel1, {0, 0, kClientWidth, kClientHeight - kButtonPanelHeight}));
  c.push_back(Panel(ControlId::Panel2,
                    {0, kClientHeight - kButtonPanelHeight, kClientWidth, kButtonPanelHeight}));

  // Upper panel: static texts.
  c.push_back(Label(u"始点", 8, 8));
  c.push_back(Label(u"終点", 8, 32));
  ControlSpec lineArrow = Label(u"（線矢印）", 8, 52);
  lineArrow.hasFont = true;
  lineArrow.font = {u"ＭＳ ゴシック", 11, true};
  c.push_back(std::move(lineArrow));
  c.push_back(Label(u"長さ", 8, 69));
  c.push_back(Label(u"図寸mm", 84, 69));
  c.push_back(Label(u"角度", 8, 92));
  c.push_back(Label(u"°", 84, 90));
  c.push_back(Label(u"寸法値の文字種", 136, 8));
  c.push_back(Label(u"接頭文字", 136, 60));
  c.push_back(Label(u"接尾文字", 136, 84));
  c.push_back(Label(u"端点倍率", 8, 116));
  c.push_back(Label(u"（点マーカ\u3000線矢印を除く）", 135, 116));
  c.push_back(Label(u"寸法値の精度", 8, 140));
  c.push_back(Label(u"寸法値の丸め", 8, 164));
  c.push_back(Label(u"寸法値と水平線との距離", 8, 256));
  c.push_back(Label(u"計測点と寸法補助線の距離", 8, 280));
  c.push_back(Label(u"寸法補助線のはみ出し距離", 8, 304));
  c.push_back(Label(u"逆矢印の寸法はみだし距離", 8, 328));
  // One unit text for each of the four distance fields, whose tops are 252, 276, 300 and 324: each
  // text sits 4 pixels lower than its field, and starts at 264, just right of the field's edge at
  // 200 + 57 = 257.
  for (const int32_t top : {256, 280, 304, 328}) c.push_back(Label(u"図寸mm", 264, top));

  // Upper panel: status line and help text.
  ControlSpec status;
  // No place is set: alignBottom and centred describe where the line goes instead.
  status.id = ControlId::LabelM;
  status.kind = ControlKind::StatusLabel;
  status.parent = ControlId::Panel1;
  status.alignBottom = true;
  status.centred = true;
  c.push_back(std::move(status));

  ControlSpec memo;
  memo.id = ControlId::Memo1;
  memo.kind = ControlKind::Memo;
  memo.parent = ControlId::Panel1;
  // Ends at 312 + 193 = 505, within the 509 pixels of the panel, and at 225, above the row of
  // check boxes at 232.
  memo.place = {312, 0, 193, 225};
  memo.items = HelpLines();
  memo.hasBackground = true;
  memo.background = kMemoBlue;
  memo.readOnly = true;
  memo.verticalScroll = true;
  memo.wordWrap = false;
  c.push_back(std::move(memo));

  // Upper panel: input controls in tab order.
  c.push_back(List(ControlId::ComboBox1, 1, {48, 4, 81, 24}, EndMarkerItems(), 0));
  c.push_back(List(ControlId::ComboBox2, 2, {48, 28, 81, 24}, EndMarkerItems(), 0));
  // The character types are not part of this table, so there is no item that a default index could
  // name.
  c.push_back(List(ControlId::ComboBox3, 3, {136, 28, 169, 24}, {}, -1));
  c.push_back(Edit(ControlId::Edit1, 4, {72, 112, 57, 24}, u"1", 16, true));
  c.push_back(Edit(ControlId::Edit2, 5, {200, 56, 105, 24}, u"", 32, false));
  c.push_back(Edit(ControlId::Edit3, 6, {200, 80, 105, 24}, u"", 32, false));
  // Seventh in the tab chain although it lies below the fields that follow it: the tab order does
  // not follow the places on the panel.
  c.push_back(Edit(ControlId::Edit4, 7, {200, 252, 57, 24}, u"0.5", 16, true));
  // Item i stands for a precision of 10 to the power -i, so the default index 3 selects 0.001.
  c.push_back(List(ControlId::ComboBox4, 8, {200, 136, 105, 24},
                   {u"1", u"0.1", u"0.01", u"0.001", u"0.0001", u"0.00001", u"0.000001",
                    u"0.0000001", u"0.00000001"},
                   3));
  // Length and angle of the line arrow: 3 paper millimetres and 15 degrees by default.
  c.push_back(Edit(ControlId::Edit7, 9, {48, 64, 33, 24}, u"3", 8, true));
  c.push_back(Edit(ControlId::Edit8, 10, {48, 88, 33, 24}, u"15", 8, true));
  c.push_back(CheckBox(ControlId::CheckBox1, 11, {8, 232, 145, 17}, u"３桁毎カンマ付加"));
  c.push_back(CheckBox(ControlId::CheckBox2, 12, {152, 232, 105, 17}, u"単位の付加"));
  // Index 2 selects rounding to nearest; 0 cuts off and 1 rounds up.
  c.push_back(List(ControlId::ComboBox5, 13, {200, 160, 105, 24},
                   {u"切り捨て", u"切り上げ", u"四捨五入"}, 2));
  c.push_back(RadioGroup(ControlId::RadioGroup1, 14, {8, 184, 145, 41}, u"小数点以下の０表示",
                         {u"無", u"有"}));
  c.push_back(
      RadioGroup(ControlId::RadioGroup2, 15, {160, 184, 145, 41}, u"寸法値の単位", {u"mm", u"ｍ"}));
  c.push_back(CheckBox(ControlId::CheckBox3, 16, {256, 232, 129, 17}, u"寸法値を全角化"));
  c.push_back(CheckBox(ControlId::CheckBox4, 17, {384, 232, 105, 17}, u"寸法図形化"));
  // The three distances for the extension lines and the reversed arrows, in paper millimetres like
  // Edit4 above; they continue the tab chain after the check boxes.
  c.push_back(Edit(ControlId::Edit5, 18, {200, 276, 57, 24}, u"2", 16, true));
  c.push_back(Edit(ControlId::Edit6, 19, {200, 300, 57, 24}, u"2", 16, true));
  c.push_back(Edit(ControlId::Edit9, 20, {200, 324, 57, 24}, u"2", 16, true));

  // Lower panel: the buttons, after the inputs in the tab chain.
  ControlSpec ok = Button(ControlId::Button1, 21, {4, 4, 85, 35}, u"ＯＫ (&Y)");
  ok.isDefault = true;
  c.push_back(std::move(ok));
  ControlSpec cancel = Button(ControlId::Button2, 22, {100, 4, 130, 35}, u"キャンセル (&N)");
  cancel.isCancel = true;
  c.push_back(std::move(cancel));
  return c;
}

}  // namespace

// Built on the first call and then shared, so the reference stays valid for later callers, and the
// initialisation of the local static is thread-safe.
const WindowSpec& Window() {
  static const WindowSpec window = [] {
    WindowSpec w;
    w.caption = kAppTitle;
    w.clientWidth = kClientWidth;
    w.clientHeight = kClientHeight;
    w.background = kPaleGreen;
    w.font = {u"Tahoma", 13, false};
    w.resizable = false;
    w.minimizeBox = true;
    w.maximizeBox = false;
    return w;
  }();
  return window;
}

// The table is built once and stays constant, so references to its entries, such as those
// Control() returns, stay valid between calls.
const std::vector<ControlSpec>& Controls() {
  static const std::vector<ControlSpec> controls = BuildControls();
  return controls;
}

// Searches the table from the front and returns the first match. None is answered before the
// search, so it cannot match an entry without an id of its own. An id that is not in the table
// gives the same empty spec, so the result is a valid reference in either case.
const ControlSpec& Control(ControlId id) {
  static const ControlSpec none;
  if (id == ControlId::None) return none;
  for (const ControlSpec& c : Controls()) {
    if (c.id == id) return c;
  }
  return none;
}

}  // namespace dialog

}  // namespace kesmo
