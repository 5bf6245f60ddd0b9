/*
 * Sorts painted rules into horizontal and vertical lines in a layer's space and answers whether
 * one passes between two places. The constructor maps, classifies and joins the rules; all queries
 * then go through FindLast, whose binary search relies on the order by position that JoinPieces
 * leaves.
 */
#include "standalone/text/rulings.h"

#include <algorithm>
#include <cmath>

#include "standalone/text/clusters.h"

namespace foliant::standalone {
namespace {

// In points.
constexpr float kMostSkew = 0.5F;
constexpr float kSamePosition = 0.25F;
constexpr float kJoinedGap = 1.5F;
constexpr float kLeastWidth = 6;
constexpr float kLeastHeight = 19;  ///< No table is lower; a tick box is.
constexpr double kFarthest = 1e6;

/// A search gives up after this many lines: so many belong to a drawing, not to a table.
constexpr ptrdiff_t kMostSearched = 512;

std::vector<Ruling> JoinPieces(std::vector<Ruling> pieces, float leastLength) {
  std::vector<Ruling> lines;
  std::ranges::sort(pieces, {}, &Ruling::position);
  const auto collinear = [](const Ruling& a, const Ruling& b) {
    return b.position - a.position <= kSamePosition;
  };
  ForEachCluster(std::span(pieces), collinear, [&](std::span<Ruling> line) {
    // The whole line takes the lowest position of its pieces, so the result stays sorted by
    // position.
    const float position = line.front().position;
    const size_t earlier = lines.size();
    std::ranges::sort(line, {}, &Ruling::from);
    for (const Ruling& piece : line) {
      // Pieces from 0 to 10 and from 11 to 20 become one line, while one that begins at 12 starts
      // another on the same position.
      if (lines.size() > earlier && piece.from <= lines.back().to + kJoinedGap) {
        // A piece may end inside the one before it, so the end must not move back.
        lines.back().to = std::max(lines.back().to, piece.to);
      } else {
        lines.push_back({position, piece.from, piece.to});
      }
    }
  });
  // Length is tested only after joining, so that a line painted in short dashes survives.
  std::erase_if(lines, [&](const Ruling& line) { return line.to - line.from < leastLength; });
  return lines;
}

/// The line with the highest position between `low` and `high` that passes `across`.
const Ruling* FindLast(const std::vector<Ruling>& lines, float low, float high, float across) {
  // Starts just past the last line at or below `high` and walks down, so both bounds are inclusive
  // and the first hit is the highest.
  auto line = std::ranges::upper_bound(lines, high, {}, &Ruling::position);
  const auto limit = line - std::min(kMostSearched, line - lines.begin());
  while (line != limit && (--line)->position >= low) {
    if (line->from <= across && across <= line->to) return &*line;
  }
  return nullptr;
}

}  // namespace

Rulings::Rulings(std::span<const InputRule> rules, const Matrix& toLayer) {
  for (const InputRule& rule : rules) {
    const PointD from = toLayer.Map(rule.from);
    const PointD to = toLayer.Map(rule.to);
    // A coordinate that is not a number fails this comparison too, and its rule is skipped.
    const bool sound = std::abs(from.x) + std::abs(from.y) + Distance(from, to) < kFarthest;
    if (!sound) continue;
    const RectF box = RectD::Around(from, to).As<float>();
    // A rule that is thin both ways counts as horizontal, and a slanted one as neither.
    if (box.Height() <= kMostSkew) {
      horizontal_.push_back({box.Centre().y, box.left, box.right, &rule});
      // Copied before the joining, which drops `source`.
      if (!rule.path.empty()) candidates_.push_back(horizontal_.back());
    } else if (box.Width() <= kMostSkew) {
      vertical_.push_back({box.Centre().x, box.top, box.bottom, &rule});
    }
  }
  horizontal_ = JoinPieces(std::move(horizontal_), kLeastWidth);
  vertical_ = JoinPieces(std::move(vertical_), kLeastHeight);
}

bool Rulings::HasVertical(float left, float right, float y) const {
  return FindLast(vertical_, left, right, y) != nullptr;
}

bool Rulings::HasHorizontal(float lower, float upper, float x) const {
  return FindLast(horizontal_, lower, upper, x) != nullptr;
}

float Rulings::WallLeftOf(float x, float y) const {
  // The lower bound is the lowest float, so no line is too far left to be found.
  const Ruling* wall = FindLast(vertical_, kNoWall, x, y);
  return wall ? wall->position : kNoWall;
}

}  // namespace foliant::standalone
