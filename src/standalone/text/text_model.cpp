/*
 * Groups a page's glyphs into a text model, one layer at a time. GroupLayer strings a layer's
 * glyphs into phrases, cuts these into stacks and lays out their paragraphs as blocks, all added
 * to one shared builder.
 */
#include "standalone/text/text_model.h"

#include "standalone/text/columns.h"
#include "standalone/text/decorations.h"
#include "standalone/text/model_builder.h"
#include "standalone/text/overprints.h"
#include "standalone/text/phrases.h"

namespace foliant::standalone {
namespace {

/// Text along a curve makes a layer of every few glyphs, and no table holds it.
constexpr size_t kMostRuledLayers = 8;

void GroupLayer(Layer& layer, const Rulings& rulings, const GlyphInput& input,
                ModelBuilder& builder) {
  // Both steps may change the glyphs, so they come before FindPhrases, whose phrases point into
  // this vector.
  RemoveDoubles(layer.glyphs, input.items);
  AttachAccents(layer.glyphs);

  std::vector<Phrase> phrases = FindPhrases(layer.glyphs, rulings);
  builder.AddDecorations(TakeUpDecorations(phrases, rulings, input.items));
  for (const Stack& stack : CutIntoStacks(std::move(phrases))) {
    // The paragraphs point into the lines of this stack and must not outlive it.
    const std::vector<Paragraph> paragraphs = FindParagraphs(stack.lines, rulings);
    for (const BlockBox& block : LayOutBlocks(paragraphs, stack.room)) {
      builder.AddBlock(block, layer.toTarget);
    }
  }
}

}  // namespace

TextModel GroupText(const GlyphInput& input) {
  ModelBuilder builder(input);
  std::vector<Layer> layers = SplitIntoLayers(input);
  for (size_t i = 0; i < layers.size(); ++i) {
    // Rules are mapped back into the layer's own space, where its phrases are measured.
    const Rulings rulings =
        i < kMostRuledLayers ? Rulings(input.rules, layers[i].toTarget.Invert()) : Rulings();
    GroupLayer(layers[i], rulings, input, builder);
  }
  return builder.Take();
}

}  // namespace foliant::standalone
