#pragma once

#include <functional>
#include <map>
#include <tuple>

#include "standalone/text/boxes.h"
#include "standalone/text/text_model.h"
#include "standalone/text/typesetting.h"

namespace foliant::standalone {

/// Writes blocks into a TextModel. Equal states get one index, for the plug-in ends a run where the
/// index changes.
class ModelBuilder {
 public:
  explicit ModelBuilder(const GlyphInput& input);

  void AddBlock(const BlockBox& block, const Matrix& layerToTarget);
  void AddDecorations(const std::vector<IndexPath>& paths);
  TextModel Take() { return std::move(model_); }

 private:
  void AddPaints(std::span<const InputItem> items);
  HostParagraphInfo AddParagraph(const ParagraphBox& placed, const Matrix& layerToTarget);
  void AddCharacters(const Phrase& line);
  void AddSort(const Sort& sort, float lineWidth);
  uint32_t TextStateIndex(const TextState& state);

  using StateKey = std::tuple<ResourceId, float, float, float, float, uint32_t>;

  TextModel model_;
  Matrix toUpright_;
  std::vector<OutputFont> fonts_;
  std::vector<uint32_t> graphicStateOfItem_;
  std::map<StateKey, uint32_t> textStateIndices_;
  std::function<ResourceId(ResourceId)> emboldened_;
};

}  // namespace foliant::standalone
