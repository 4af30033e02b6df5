#pragma once
// "#bz": the exchange file's coordinates and lengths in paper millimetres rather
// than drawing units. An entity's paper value is its drawing value divided by its
// own layer group's scale (the "hs" value; 1 where that is no positive number).
// Converted are coordinates and lengths: points, ends, corners, centres, radii
// (an ellipse's across its tilt follows by its ratio). Unchanged are what is no
// length in drawing units: angles, ratios, a text's direction vector, text sizes
// and a marker's factor (paper millimetres already).
#include <cstdint>
#include <memory>

#include <kesmo/exchange/JwwGaibu.h>

namespace kesmo::host {

// The scale of a layer group of drawing (0..15; outside, the nearest one).
double PaperScale(const TJGdata& drawing, int32_t group);

// Converts every entity of model by the scales of drawing's layer groups, from
// paper units to drawing units, and clears model.Zusun: what a command returned
// with "bz" becomes what the host draws and keeps.
void PaperToDrawingUnits(TJGdata& model, const TJGdata& drawing);

// While it lives, every entity of the model is in paper units by its own scales;
// afterwards each is exactly as it was.
class PaperUnitsScope {
 public:
  explicit PaperUnitsScope(TJGdata& model);
  ~PaperUnitsScope();
  PaperUnitsScope(const PaperUnitsScope&) = delete;
  PaperUnitsScope& operator=(const PaperUnitsScope&) = delete;

 private:
  struct Saved;  // the entity arrays as they were
  TJGdata& model_;
  std::unique_ptr<Saved> saved_;
};

}  // namespace kesmo::host
