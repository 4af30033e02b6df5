#pragma once
// The shortest record of every entity kind, its line ends included: a trailing
// separator gives the last value, empty; the dimension needs its opener's line.
#include <string_view>

#include <kesmo/exchange/EntityKinds.h>

struct ShortestRecord {
  kesmo::EntityKind kind;
  std::string_view bytes;
};

inline constexpr ShortestRecord kShortestRecords[] = {
    {kesmo::EntityKind::Line, "0 0 0 \n"},
    {kesmo::EntityKind::Circle, "ci 0 0 \n"},
    {kesmo::EntityKind::Arc, "ci 0 0 0 0 0 0 \n"},
    {kesmo::EntityKind::Text, "ch 0 0 0 0 \n"},
    {kesmo::EntityKind::Point, "pt 0 \n"},
    {kesmo::EntityKind::Marker, "pt 0 0 0 0 \n"},
    {kesmo::EntityKind::Dimension, "msg\ncs 0 0 0 0 \n"},
    {kesmo::EntityKind::Block, "BL 0 0 \n"},
    {kesmo::EntityKind::Solid2, "sl 0 0 0 \n"},
    {kesmo::EntityKind::Solid3, "sl 0 1 0 0 1 \n"},
    {kesmo::EntityKind::Solid4, "sl 0 1 0 0 1 1 2 \n"},
    {kesmo::EntityKind::SolidC, "sc 0 0 0 0 0 0 0 \n"},
    {kesmo::EntityKind::SolidE, "se 0 0 0 0 0 0 0 \n"},
    {kesmo::EntityKind::SolidO, "so 0 0 0 0 0 0 0 \n"},
    {kesmo::EntityKind::SolidG, "sg 0 0 0 0 0 0 0 \n"},
};
