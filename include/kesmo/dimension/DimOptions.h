#pragma once
// The dialog's values as the dimension run takes them, in the order they are read.
#include <cstdint>
#include <string>

struct DimOptions {
  int32_t StartMark = 0;
  int32_t EndMark = 0;
  double MarkScale = 0;
  double ArrowLength = 0;
  double ArrowAngle = 0;
  int32_t TextStyle = 0;
  std::u16string Prefix;
  std::u16string Suffix;
  int32_t Precision = 0;
  int32_t Rounding = 0;
  int32_t ShowZeros = 0;
  int32_t ValueUnit = 0;
  bool Commas = false;
  bool AppendUnit = false;
  bool FullWidth = false;
  bool AsDimEntity = false;
  double TextGap = 0;
  double ExtOffset = 0;
  double ExtOvershoot = 0;
  double ReverseOvershoot = 0;
};
