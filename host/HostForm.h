#pragma once
// JWC_TEMP.TXT as the host writes it before it starts an external command, in the
// forms of the host's own files: "hq" first, the header lines that the batch
// file's directives ask for, the indicated points, the current attributes, a line
// "#" and the handed-over entities; with "#gn" a second line "#" and the layer
// table; CR LF, in the batch file's encoding.
#include <string>
#include <vector>

#include "host/BatchDirectives.h"

class TJGdata;

struct HostPoint {
  double x = 0, y = 0;
};

// The file's bytes for batch and a drawing read into the model, the points
// answering batch's prompts in order as MatchPoints matches them (missing
// answers are left out). The entities are
// sent through the drawing's own command buffer, which is emptied afterwards;
// its send state is left reset.
std::string WriteHostForm(const BatchFile& batch, TJGdata& drawing,
                          const std::vector<HostPoint>& points);
