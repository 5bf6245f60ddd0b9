/*
 * Holds the names by which options and operation parameters are looked up in the host's option
 * trees, so that code and schema agree on one spelling. The lists further down group the keys by
 * output format, and the table of formats refers to them. A key that is renamed here has to be
 * renamed in the schema too.
 */
#pragma once

// The keys of resources/options_schema.xml.

#include <array>

namespace foliant::option_key {

inline constexpr auto kIncludeComments = u"IncludeComments";
inline constexpr auto kIncludeImages = u"IncludeImages";
inline constexpr auto kIncludeLinks = u"IncludeLinks";
inline constexpr auto kFontsEmbedMode = u"FontsEmbedMode";
inline constexpr auto kPageToImage = u"PageToImage";
inline constexpr auto kDpiCommon = u"DPICommon";
inline constexpr auto kCompressionCommon = u"CompressionCommon";
inline constexpr auto kTextConvertMode = u"TextConvertMode";
inline constexpr auto kEmbedFonts = u"EmbedFonts";
inline constexpr auto kAllowSubstitution = u"AllowSubstitution";
inline constexpr auto kAllowCurves = u"AllowCurves";
inline constexpr auto kDpiText = u"DPIText";
inline constexpr auto kCompressionText = u"CompressionText";
// From here the constants are spelled differently from their keys. The text in quotes is what has
// to match the schema.
inline constexpr auto kUseRegionalSeparators = u"UseRegionalDecAndThousandSep";
inline constexpr auto kDecimalSymbol = u"CustDecSymb";
inline constexpr auto kThousandsSeparator = u"CustThousandSep";
inline constexpr auto kNewRowForLine = u"NewRowForLine";

// The length is deduced from the entries, so a new option of a format only needs its key added to
// the list.
inline constexpr std::array kOfDocx{kFontsEmbedMode, kIncludeComments, kIncludeImages,
                                    kIncludeLinks};
inline constexpr std::array kOfPptx{kIncludeComments, kIncludeLinks,      kPageToImage,
                                    kDpiCommon,       kCompressionCommon, kTextConvertMode,
                                    kEmbedFonts,      kAllowSubstitution, kAllowCurves,
                                    kDpiText,         kCompressionText};
// There is no key for comments here, in line with the selection document, which drops them for
// Xlsx.
inline constexpr std::array kOfXlsx{kUseRegionalSeparators, kDecimalSymbol, kThousandsSeparator,
                                    kNewRowForLine};

// What only an operation has.
inline constexpr auto kOptions = u"Options";
// Takes the progress object itself, while the next key takes a flag that tells whether there is
// one.
inline constexpr auto kProgress = u"Progress";
inline constexpr auto kSubProgress = u"SubProgress";
inline constexpr auto kSelection = u"Selection";
inline constexpr auto kDestFile = u"DestFile";

}  // namespace foliant::option_key
