#pragma once
// JWC_TEMP.TXT as the host writes it before it starts an external command, in the
// forms of the host's own files: "hq" first, the header lines that the batch
// file's directives ask for, the indicated points, the current attributes, a line
// "#" and the handed-over entities; with "#gn" a second line "#" and the layer
// table; CR LF, in the batch file's encoding. With "#bz" a line "bz" comes before
// the points, and the range, the points and the entities are in paper units
// (host/PaperUnits.h).
#include <cstddef>
#include <string>
#include <vector>

#include "host/BatchDirectives.h"
#include "host/RangeSelection.h"

class TJGdata;

namespace kesmo::host {

struct HostPoint {
  double x = 0, y = 0;
};

// The file's bytes for batch and a drawing read into the model, the points
// answering batch's prompts in order as MatchPoints matches them (missing
// answers are left out), handing over what selection holds (with a range, "hn"
// is that range). The entities are sent through the drawing's own command
// buffer, which is emptied afterwards; its send state is left reset.
std::string WriteHostForm(const BatchFile& batch, TJGdata& drawing,
                          const std::vector<HostPoint>& points, const HostSelection& selection);

// Appends the entities at the given positions of d's entity list as the command
// writer sends them; the host writes a line record with a leading blank. Blocks,
// which the writer does not re-send, follow with their own layer group and layer.
// With allWidths ("#zw") every entity's width is written; a "bz" of d's is not
// repeated (the entities are written as they are). Goes through d's command
// buffer, which is emptied afterwards; its send state is left reset.
void AppendEntities(TJGdata& d, const std::vector<std::size_t>& positions,
                    std::vector<std::u16string>& lines, bool allWidths = false);

// The same without a range: the whole drawing stands in for the range a user
// would drag.
std::string WriteHostForm(const BatchFile& batch, TJGdata& drawing,
                          const std::vector<HostPoint>& points);

}  // namespace kesmo::host
