#pragma once
// The drawing as the host leaves it, written as an exchange file that the library
// reads back, so that one command's result can be the next one's drawing.
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

class TJGdata;
struct TJwwIndPoint;

namespace kesmo::host {

// The file's bytes, CR LF, in the drawing's encoding: the drawing's environment
// (file name, axis angle, layer-group scales, sheet size, text types, its range
// when it has one), the indicated points given, the current attributes and font,
// a line "#", then the drawing's entities at the positions untouched and every
// entity returned. Both models' command buffers are used and left empty.
std::string WriteDrawingFile(TJGdata& drawing, const std::vector<TJwwIndPoint>& points,
                             const std::vector<std::size_t>& untouched, TJGdata& returned);

// Which of the files that the cycle reads or hands over target is, by any path
// or link: its label, or empty when it is none of them. The result must never
// be written over one of them.
std::string ResultClash(const std::filesystem::path& target,
                        const std::vector<std::pair<std::string, std::filesystem::path>>& files);

}  // namespace kesmo::host
