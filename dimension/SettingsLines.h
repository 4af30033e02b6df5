#pragma once
// The lines of the settings file "Quelt.dat" that the dialog reads back: the
// window position and the states of the controls, one value per line, in file order.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <kesmo/dimension/DialogView.h>

namespace kesmo {

// Lines 1 to 22 are read back; the nine after them describe the last run only.
inline constexpr std::size_t kSettingsLinesRead = 22;
// No more of the file is read: the dialog's own file is a few hundred bytes, and
// a huge one must not delay the dialog or fill the memory.
inline constexpr std::size_t kSettingsReadLimit = 64 * 1024;

// The lines to apply, at most kSettingsLinesRead, from the first bytes of the
// file. When the file went on beyond them (wholeFile false) a last line that
// they cut is not taken: the file counts as ending before it.
std::vector<std::u16string> SettingsLinesOf(std::string_view head, bool wholeFile);

// Applies the lines in order to the window position and the controls; where the
// lines end, the rest keeps what it had.
void ApplySettingsLines(const std::vector<std::u16string>& lines, DialogView& view, int32_t& left,
                        int32_t& top);

// The lines that the dialog's position and controls make, as they are written.
std::vector<std::u16string> ControlStateLines(const DialogView& view, int32_t left, int32_t top);

}  // namespace kesmo
