// TForm1: the show, OK, Cancel and close sequences of the dialog, and the
// dialog's values as the run takes them.
#include <utility>

#include <kesmo/dimension/MemoryFailure.h>
#include <kesmo/dimension/Unit1.h>
#include <kesmo/util/MyFunc.h>
#include <kesmo/util/Platform.h>
#include "dimension/FormChecks.h"
#include "dimension/TextStyleList.h"

namespace dialog = kesmo::dialog;
using kesmo::DialogView;
using kesmo::EndOnMemoryFailure;
using kesmo::FailedCheck;
using kesmo::FolderOf;
using kesmo::kDefaultFormLeft;
using kesmo::kDefaultFormTop;
using kesmo::kSettingsFileName;
using kesmo::kTempFileName;
using kesmo::MessageKind;
using kesmo::TextStyleItems;

using dialog::ControlId;

namespace {

// A prefix or suffix of nothing but blanks counts as none; any other is kept as typed.
std::u16string AffixOf(const DialogView& view, ControlId id) {
  std::u16string text = view.Text(id);
  if (StripSpaces(text).empty()) text.clear();
  return text;
}

}  // namespace

TForm1::TForm1(DialogView& view, std::u16string executablePath)
    : view_(view), executablePath_(std::move(executablePath)) {
  ExeDir = FolderOf(executablePath_);
  DatFile = ExeDir + kSettingsFileName;
}

TForm1::~TForm1() = default;

// Each event runs under EndOnMemoryFailure: out of memory ends the program
// with both files as they were, never an abort.

// ExeDir and DatFile are set at construction, so they hold before the show.
void TForm1::FormShow() {
  EndOnMemoryFailure([this] {
    view_.SetText(ControlId::LabelM, u"");
    OKflag = false;
    JG = std::make_unique<TJGdata>();
    JG->OpenTempFile(ExeDir + kTempFileName);
    JG->S_Init();
    view_.SetItems(ControlId::ComboBox3, TextStyleItems(*JG));
    view_.SetItemIndex(ControlId::ComboBox3, -1);
    OpenDatFile();
    // A stored position whose caption no screen shows enough of to grab (a
    // monitor since removed, a resolution since lowered, a damaged file) would
    // leave the dialog out of reach; it then opens at the default place instead.
    if (!view_.IsPositionVisible(Fmx, Fmy)) {
      Fmx = kDefaultFormLeft;
      Fmy = kDefaultFormTop;
    }
    view_.SetPosition(Fmx, Fmy);
  });
}

void TForm1::Button1Click() {
  EndOnMemoryFailure([this] {
    if (const std::optional<FailedCheck> failed = FirstFailedCheck(view_)) {
      view_.ShowMessage(failed->message, MessageKind::Warning);
      view_.SetFocus(failed->focus);
      return;
    }
    OKflag = true;
    view_.Close();
  });
}

void TForm1::Button2Click() {
  OKflag = false;
  view_.Close();
}

void TForm1::FormClose() {
  EndOnMemoryFailure([this] {
    // Without a model the dialog was never shown: there is nothing to run or save.
    if (OKflag && JG) {
      RunGaibuProc();
      view_.GetPosition(Fmx, Fmy);
      SaveDatFile();
    }
    JG.reset();
  });
}

DimOptions TForm1::ReadDimOptions() const {
  DimOptions o;
  o.StartMark = view_.ItemIndex(ControlId::ComboBox1);
  o.EndMark = view_.ItemIndex(ControlId::ComboBox2);
  o.MarkScale = NumberIn(view_, ControlId::Edit1);
  o.ArrowLength = NumberIn(view_, ControlId::Edit7);
  o.ArrowAngle = NumberIn(view_, ControlId::Edit8);
  o.TextStyle = view_.ItemIndex(ControlId::ComboBox3);
  o.Prefix = AffixOf(view_, ControlId::Edit2);
  o.Suffix = AffixOf(view_, ControlId::Edit3);
  o.Precision = view_.ItemIndex(ControlId::ComboBox4);
  o.Rounding = view_.ItemIndex(ControlId::ComboBox5);
  o.ShowZeros = view_.ItemIndex(ControlId::RadioGroup1);
  o.ValueUnit = view_.ItemIndex(ControlId::RadioGroup2);
  o.Commas = view_.Checked(ControlId::CheckBox1);
  o.AppendUnit = view_.Checked(ControlId::CheckBox2);
  o.FullWidth = view_.Checked(ControlId::CheckBox3);
  o.AsDimEntity = view_.Checked(ControlId::CheckBox4);
  o.TextGap = NumberIn(view_, ControlId::Edit4);
  o.ExtOffset = NumberIn(view_, ControlId::Edit5);
  o.ExtOvershoot = NumberIn(view_, ControlId::Edit6);
  o.ReverseOvershoot = NumberIn(view_, ControlId::Edit9);
  return o;
}
