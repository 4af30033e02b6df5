#pragma once
// TForm1: the dimension command's dialog as toolkit-free logic. It owns the
// exchange model, runs the show / OK / Cancel / close sequences, the settings
// file and the dimension run, and talks to the toolkit through DialogView.
#include <cstdint>
#include <memory>
#include <string>

#include <kesmo/dimension/DialogView.h>
#include <kesmo/dimension/DimOptions.h>
#include <kesmo/exchange/JwwGaibu.h>

namespace kesmo {

// The settings file beside the executable.
inline constexpr char16_t kSettingsFileName[] = u"Quelt.dat";
// The dialog's place when there is no usable stored one, in screen pixels.
inline constexpr int32_t kDefaultFormLeft = 50;
inline constexpr int32_t kDefaultFormTop = 50;

}  // namespace kesmo

class TForm1 {
 public:
  // executablePath: the full path of the running executable; ExeDir is its folder.
  TForm1(kesmo::DialogView& view, std::u16string executablePath);
  ~TForm1();

  std::u16string ExeDir;
  std::u16string DatFile;
  bool OKflag = false;
  int32_t Fmx = kesmo::kDefaultFormLeft;
  int32_t Fmy = kesmo::kDefaultFormTop;
  std::unique_ptr<TJGdata> JG;

  void FormShow();
  void Button1Click();  // OK
  void Button2Click();  // Cancel
  void FormClose();     // every closing of the dialog, exactly once

  void OpenDatFile();
  void SaveDatFile();
  void RunGaibuProc();

  DimOptions ReadDimOptions() const;

 private:
  kesmo::DialogView& view_;
  std::u16string executablePath_;
};
