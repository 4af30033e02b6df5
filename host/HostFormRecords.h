#pragma once
// The records of JWC_TEMP.TXT that the batch file's "#gn" and "#zk"
// directives add to the host's forms.
#include <string>
#include <vector>

#include "host/BatchDirectives.h"

class TJGdata;

namespace kesmo::host {

// "#zk": the shadow conditions. The stand-in's drawing has none, so they are its
// defaults: latitude 35 degrees, the measuring plane at height 0, from 8 to 16
// o'clock.
std::u16string ShadowRecord();

// "#gn": for each layer group "lg<G> <state>" and "lgn<name>", then for each of
// its layers "ly<L> <state>" and "lyn<name>". A state is two digits, the units
// the state (0 hidden, 1 shown only, 2 editable, 3 the write group or layer) and
// the tens the protection; a drawing that gives no states (all 0) has every
// group and layer editable (02) and the write group and layer 03. A name goes
// after its keyword, or after a double quote when blanks or quotes in it would
// otherwise be read differently; empty names are left out.
void AppendLayerTable(const TJGdata& d, std::vector<std::u16string>& lines);

}  // namespace kesmo::host
