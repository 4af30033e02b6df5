#pragma once
// Free-standing routines shared by the exchange interface and the dimension command:
// numbers <-> text, text access, formatting and rounding, plane geometry,
// text length and full-width conversion, and a small platform seam.
// Text is UTF-16; lengths and indices count code units.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "../util/Extended.h"

// --- Numbers as text (NumberText.cpp, FloatText.cpp) ---
std::u16string BoolToNumStr(bool flag);
int32_t StrToIntSafe(std::u16string_view s);
std::u16string IntStr(int32_t n);
double StrToFloatSafe(std::u16string_view s);
std::u16string FloatStr(double x);
namespace kesmo {
// Value of a hexadecimal digit of either case; -1 for any other character.
int HexDigitValue(char16_t c);
}  // namespace kesmo

// --- Classifying and blanking characters (TextAccess.cpp) ---
bool IsHankaku(std::u16string_view ch);
int32_t SurrogateKind(std::u16string_view ch);
std::u16string StripSpaces(std::u16string_view s);

// --- Text access (TextAccess.cpp) ---
int32_t StrLength(std::u16string_view s);
std::u16string CharAt(std::u16string_view s, int32_t i);
int32_t PosZero(std::u16string_view sub, std::u16string_view s);
std::u16string SubstrFrom(std::u16string_view s, int32_t i);
std::u16string Substr(std::u16string_view s, int32_t i, int32_t count);
// Copies s into buf and terminates it with a zero; never writes past capacity
// (a text that does not fit is cut). Nothing is written when capacity is 0.
void StrToWBuf(char16_t* buf, std::size_t capacity, std::u16string_view s);

// --- Files, keyboard, colour (FileSafe.cpp, KeyState.cpp, Colour.cpp) ---
bool FileExistsSafe(std::u16string_view path);
bool DeleteFileSafe(std::u16string_view path);
// True while the Escape key is held down. Asks the key-state function that a
// front end installed; false when none is installed.
bool EscPressed();
namespace kesmo {
using EscKeyStateFunction = bool (*)();
void SetEscKeyStateFunction(EscKeyStateFunction fn);
}  // namespace kesmo
int32_t MakeRGB(int32_t r, int32_t g, int32_t b);

// --- Fixed decimals, rounding (FixedFormat.cpp, Rounding.cpp) ---
std::u16string FormatFixed(int32_t n, double x);
std::u16string FormatThousands(int32_t n, double x);
std::u16string TrimTrailingZeros(std::u16string_view s);
double RoundDigits(int32_t n, int32_t mode, double x);

// --- Plane geometry (Geometry.cpp) ---
// Two values of pi, on purpose. These routines compute with the program's own
// 3.14159265358979, as the host's routines do, so that angles agree to the last
// digit written; code that needs pi itself in extended precision (the
// dimension's arrow wings and text direction) uses kesmo::kExtendedPi
// from util/Extended.h, and plain double code (the stand-in host's drawing)
// std::numbers::pi.
void RotatePoint(double x, double y, double cx, double cy, double angle, double& nx, double& ny);
double VectorAngleRad(double dx, double dy);
double VectorAngleDeg(double dx, double dy);
double NormalizeDeg(double a);
double Distance2D(double x1, double y1, double x2, double y2);
bool SameValueEps(double a, double b);

// --- Text length and full width (TextMeasure.cpp) ---
double TextLengthEstimate(std::u16string_view s, double w, double d);
std::u16string ToZenkaku(std::u16string_view s);
