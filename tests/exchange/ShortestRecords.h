#pragma once
// The shortest record of every entity kind, its line ends included: a trailing
// separator gives the last value, empty; the dimension needs its opener's line.
#include <string_view>

#include "exchange/EntityKinds.h"

struct ShortestRecord {
  EntityKind kind;
  std::string_view bytes;
};

inline constexpr ShortestRecord kShortestRecords[] = {
    {EntityKind::Line, "0 0 0 \n"},
    {EntityKind::Circle, "ci 0 0 \n"},
    {EntityKind::Arc, "ci 0 0 0 0 0 0 \n"},
    {EntityKind::Text, "ch 0 0 0 0 \n"},
    {EntityKind::Point, "pt 0 \n"},
    {EntityKind::Marker, "pt 0 0 0 0 \n"},
    {EntityKind::Dimension, "msg\ncs 0 0 0 0 \n"},
    {EntityKind::Block, "BL 0 0 \n"},
    {EntityKind::Solid2, "sl 0 0 0 \n"},
    {EntityKind::Solid3, "sl 0 1 0 0 1 \n"},
    {EntityKind::Solid4, "sl 0 1 0 0 1 1 2 \n"},
    {EntityKind::SolidC, "sc 0 0 0 0 0 0 0 \n"},
    {EntityKind::SolidE, "se 0 0 0 0 0 0 0 \n"},
    {EntityKind::SolidO, "so 0 0 0 0 0 0 0 \n"},
    {EntityKind::SolidG, "sg 0 0 0 0 0 0 0 \n"},
};
