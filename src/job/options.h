#pragma once

#include <cstdint>

namespace foliant {

/// Every value but NoEmbed embeds.
enum class FontsEmbedMode : int32_t { EmbeddedInPdf = 0, NoEmbed = 1 };
enum class TextConvertMode : int32_t { Editable = 0, Curves = 1, Images = 2 };
/// Offered and stored, but pictures are always PNG.
enum class PictureCompression : int32_t { Png = 0, Jpeg = 1 };

/// The options of all three formats. Those that a format does not have keep these values.
struct ConvertOptions {
  bool includeComments = true;
  bool includeImages = true;
  bool includeLinks = true;

  FontsEmbedMode fontsEmbedMode = FontsEmbedMode::EmbeddedInPdf;

  bool pageToImage = false;
  int32_t dpiCommon = 96;
  PictureCompression compressionCommon = PictureCompression::Png;
  TextConvertMode textConvertMode = TextConvertMode::Editable;
  bool embedFonts = true;
  bool allowSubstitution = true;
  bool allowCurves = true;
  int32_t dpiText = 96;
  PictureCompression compressionText = PictureCompression::Png;

  bool newRowForLine = false;
  bool useRegionalSeparators = true;
  char16_t decimalSymbol = u'.';
  char16_t thousandsSeparator = 0;  ///< 0 for none.
};

}  // namespace foliant
