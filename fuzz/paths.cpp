// Vector paths as the host hands them over: any commands, with coordinates that may be missing,
// huge, NaN or infinite.

#include <cmath>

#include "fuzz/fuzz_input.h"
#include "geometry/curve_pieces.h"
#include "geometry/path.h"
#include "geometry/path_crossings.h"
#include "geometry/path_iterator.h"

using namespace foliant;

namespace {

/// Curves beyond these are not compared with each other, which keeps one run short.
constexpr size_t kMaxComparedCurves = 6;
/// Codes beyond the known ones are skipped by the readers.
constexpr uint8_t kOpCodes = 8;
/// In points: coordinates from 16 bits cover a page at a sixteenth of a point.
constexpr double kCoordinateStep = 1.0 / 16;

/// A byte 0 ends the commands. After each coordinate's two bytes, 0x7FFF means that a raw double
/// follows instead, so that NaN and the infinities come up.
Path TakePath(fuzz::FuzzInput& input) {
  Path path;
  for (const char code : input.TakeBytes()) {
    path.ops.push_back(static_cast<PathOp>(static_cast<uint8_t>(code) % kOpCodes));
  }
  while (!input.Rest().empty()) {
    const auto step = input.Take<int16_t>();
    path.coordinates.push_back(step == INT16_MAX ? input.Take<double>() : step * kCoordinateStep);
  }
  return path;
}

bool IsFinite(PointD point) { return std::isfinite(point.x) && std::isfinite(point.y); }

void CheckBounds(const Path& path) {
  PathView rest = path;
  if (!rest.IsComplete()) return;
  const RectD bounds = PathBounds(path);
  while (const auto command = rest.TakeCommand()) {
    if (command->op == PathOp::Rect) continue;
    for (size_t i = 0; i < command->PointCount(); ++i) {
      const PointD point = command->PointAt(i);
      fuzz::Require(!IsFinite(point) || bounds.Contains(point));
    }
  }
}

void CheckCurves(const Vector<Cubic>& curves) {
  for (size_t i = 0; i < curves.size(); ++i) {
    const Roots splits = FindCubicSplitParams(curves[i]);
    for (const double t : splits) fuzz::Require(t >= 0 && t <= 1);
    (void)CubicSelfLoop(curves[i]);
    for (size_t j = i + 1; j < curves.size(); ++j) (void)IntersectCubics(curves[i], curves[j]);
  }
}

void CheckSegments(const Path& path) {
  Vector<Cubic> curves;
  size_t segments = 0;
  PathIterator iterator(path, PathIterator::OpenSubpaths::Close);
  while (const auto segment = iterator.Next()) {
    // Each command gives at most a rectangle's four edges and a closing line.
    fuzz::Require(++segments <= 5 * path.ops.size());
    const auto* cubic = std::get_if<Cubic>(&segment->shape);
    if (cubic && curves.size() < kMaxComparedCurves) curves.push_back(*cubic);
  }
  CheckCurves(curves);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::FuzzInput input(data, size);
  const PointD point{input.Take<int16_t>() * kCoordinateStep,
                     input.Take<int16_t>() * kCoordinateStep};
  const PointD direction{input.Take<int8_t>() * 1.0, input.Take<int8_t>() * 1.0};
  const Path path = TakePath(input);

  CheckBounds(path);
  CheckSegments(path);
  (void)PathSelfIntersects(path);
  (void)PointInPath(point, path, WindingRule::EvenOdd);
  (void)PointInPath(point, path, WindingRule::NonZero);
  LineCrossings crossings;
  (void)CountLineCrossings({point, point + direction}, path, crossings);
  return 0;
}
