#pragma once
// Free-standing routines shared by the exchange interface and the dimension command:
// numbers <-> text, text access, formatting and rounding, plane geometry,
// text length and full-width conversion, and a small platform seam.
// Text is UTF-16; lengths and indices count code units.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <kesmo/util/Extended.h>

// --- Numbers as text (NumberText.cpp, FloatText.cpp) ---
// Independent of the locale: the decimal point is always ".".
// "1" or "0".
std::u16string BoolToNumStr(bool flag);
// The whole text as a decimal or hexadecimal ("$1F", "0x10") 32-bit integer
// after leading blanks; 0 for empty or malformed text (trailing blanks included).
int32_t StrToIntSafe(std::u16string_view s);
// Decimal digits, "-" before a negative value.
std::u16string IntStr(int32_t n);
// The whole text as a decimal number ("12.5", "2.5e-1", ".5") after leading
// blanks; 0 for empty or malformed text ("1,5", "7 ", "1e").
double StrToFloatSafe(std::u16string_view s);
// At most 15 significant digits, no trailing zeros; fixed notation from 0.0001
// to below 1e15, else scientific ("1E-5", "1E15"). How every double is written.
std::u16string FloatStr(double x);
namespace kesmo {
// Value of a hexadecimal digit of either case; -1 for any other character.
int HexDigitValue(char16_t c);
}  // namespace kesmo

// --- Classifying and blanking characters (TextAccess.cpp) ---
// Whether the first code unit is half-width: U+0020..U+007E or U+FF61..U+FF9F.
bool IsHankaku(std::u16string_view ch);
// The first code unit: 1 a high surrogate, 2 a low surrogate, 0 anything else.
int32_t SurrogateKind(std::u16string_view ch);
// The text without blanks (U+0020, U+3000) and control characters; empty
// means the text is blank.
std::u16string StripSpaces(std::u16string_view s);

// --- Text access (TextAccess.cpp); indices are 0-based code units ---
int32_t StrLength(std::u16string_view s);
// The code unit at i, which must lie inside the text.
std::u16string CharAt(std::u16string_view s, int32_t i);
// Index of the first sub in s (note the order), or -1 when absent or sub is empty.
int32_t PosZero(std::u16string_view sub, std::u16string_view s);
// From i to the end; a negative i counts as 0.
std::u16string SubstrFrom(std::u16string_view s, int32_t i);
// count code units from i, cut at the end; a negative i counts as 0.
std::u16string Substr(std::u16string_view s, int32_t i, int32_t count);
// Copies s into buf and terminates it with a zero; never writes past capacity
// (a text that does not fit is cut). Nothing is written when capacity is 0.
void StrToWBuf(char16_t* buf, std::size_t capacity, std::u16string_view s);

// --- Files, keyboard, colour (FileSafe.cpp, KeyState.cpp, Colour.cpp) ---
// Whether a file (not a folder) is at path, links followed; never throws.
bool FileExistsSafe(std::u16string_view path);
// Deletes the file (a link itself, never its target); false when it could not.
bool DeleteFileSafe(std::u16string_view path);
// True while the Escape key is held down. Asks the key-state function that a
// front end installed; false when none is installed.
bool EscPressed();
namespace kesmo {
using EscKeyStateFunction = bool (*)();
void SetEscKeyStateFunction(EscKeyStateFunction fn);
}  // namespace kesmo
// r + g * 256 + b * 65536, unmasked.
int32_t MakeRGB(int32_t r, int32_t g, int32_t b);

// --- Fixed decimals, rounding (FixedFormat.cpp, Rounding.cpp) ---
// x with exactly n decimals (0..18), halves away from zero: (2, 2.5) gives 2.50.
std::u16string FormatFixed(int32_t n, double x);
// The same with the digits before the point grouped by three: 1,000,000.5.
std::u16string FormatThousands(int32_t n, double x);
// Drops the zeros ending a decimal fraction, and a point left last: 1.50 gives
// 1.5, 2.00 gives 2, 1.50E-5 gives 1.5E-5; text without "." is unchanged.
std::u16string TrimTrailingZeros(std::u16string_view s);
// x rounded to n decimals (1..14; any other n rounds to whole numbers) by its
// magnitude: mode 0 truncates, 1 rounds up from a tenth of the last unit, any
// other rounds half up.
double RoundDigits(int32_t n, int32_t mode, double x);

// --- Plane geometry (Geometry.cpp) ---
// Two values of pi, on purpose. These routines compute with the program's own
// 3.14159265358979, as the host's routines do, so that angles agree to the last
// digit written; code that needs pi itself in extended precision (the
// dimension's arrow wings and text direction) uses kesmo::kExtendedPi
// from <kesmo/util/Extended.h>, and plain double code (the stand-in host's drawing)
// std::numbers::pi.
// Angles in degrees, counter-clockwise, y up, unless named radians.
// (nx, ny) := (x, y) turned about (cx, cy) by angle degrees.
void RotatePoint(double x, double y, double cx, double cy, double angle, double& nx, double& ny);
// Direction of (dx, dy) in radians, in [0, 2 pi); 0 for a vector shorter than 1e-14.
double VectorAngleRad(double dx, double dy);
// The same in degrees, in [0, 360).
double VectorAngleDeg(double dx, double dy);
// a brought into [0, 360); within 1e-10 of 0 or 360 gives 0.
double NormalizeDeg(double a);
double Distance2D(double x1, double y1, double x2, double y2);
// |a - b| <= 1e-10.
bool SameValueEps(double a, double b);

// --- Text length and full width (TextMeasure.cpp) ---
// Drawn length of s with character width w and spacing d: w + d per
// full-width character (a surrogate pair is one), half that per half-width one.
double TextLengthEstimate(std::u16string_view s, double w, double d);
// Half-width ASCII and katakana turned full-width: "12.5" gives "１２．５", ｶﾞ gives
// ガ, the space the ideographic space.
std::u16string ToZenkaku(std::u16string_view s);
