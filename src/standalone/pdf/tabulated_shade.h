#pragma once

#include <utility>
#include <vector>

#include "standalone/pdf/engine.h"

namespace foliant::standalone {

/// The shades to draw in place of those of one recording. An axial, radial or mesh shade whose
/// colours are tints of separations reaches the output's colours through the tint transform at
/// every vertex that the engine makes of it and at every pixel; the copy that takes its place has a
/// colour space of the same colorants and base whose transform is sampled once into a table.
class ShadeTables {
 public:
  /// Any other shade is itself.
  ShadeRef Tabulated(fz_shade* shade);

 private:
  /// For each separation space, the sampled space that stands in for it. Both stay alive, so that
  /// the engine never meets a space at the address of another.
  std::vector<std::pair<ColorSpaceRef, ColorSpaceRef>> spaces_;
};

}  // namespace foliant::standalone
