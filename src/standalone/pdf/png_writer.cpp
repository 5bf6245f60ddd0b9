#include "standalone/pdf/png_writer.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <span>
#include <vector>

#include "standalone/pdf/serve.h"

namespace foliant::standalone {
namespace {

using Bytes = std::vector<uint8_t>;

constexpr std::array<uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr size_t kBitsPerByte = 8;
constexpr uint8_t kHasColor = 2;
constexpr uint8_t kHasAlpha = 4;
/// Each byte as its difference from the one above.
constexpr uint8_t kUpFilter = 2;
constexpr size_t kChunkSize = 32 * 1024;
constexpr unsigned kOpaque = 255;

void AppendNumber(Bytes& bytes, size_t number) {
  for (const int shift : {24, 16, 8, 0}) bytes.push_back(static_cast<uint8_t>(number >> shift));
}

HRESULT WriteBytes(IStream& png, std::span<const uint8_t> bytes) {
  uint32_t written = 0;
  RETURN_IF_FAILED(png.Write(bytes.data(), static_cast<uint32_t>(bytes.size()), &written));
  return written == bytes.size() ? S_OK : E_FAIL;
}

HRESULT WriteChunk(IStream& png, std::string_view type, std::span<const uint8_t> data) {
  Bytes chunk;
  AppendNumber(chunk, data.size());
  const size_t checkedFrom = chunk.size();
  for (const char letter : type) chunk.push_back(static_cast<uint8_t>(letter));
  chunk.insert(chunk.end(), data.begin(), data.end());
  AppendNumber(chunk, crc32_z(0, &chunk[checkedFrom], chunk.size() - checkedFrom));
  return WriteBytes(png, chunk);
}

/// Compresses rows into data chunks. It looks for runs only: after the filter that finds most of
/// what there is, at a fraction of the time.
class RowCompressor {
 public:
  explicit RowCompressor(IStream& png) : png_(png) {
    constexpr int kMemoryLevel = 7;
    if (deflateInit2(&stream_, Z_BEST_SPEED, Z_DEFLATED, MAX_WBITS, kMemoryLevel, Z_RLE) != Z_OK) {
      throw std::bad_alloc();
    }
  }
  RowCompressor(const RowCompressor&) = delete;
  RowCompressor& operator=(const RowCompressor&) = delete;
  ~RowCompressor() { deflateEnd(&stream_); }

  HRESULT Add(Bytes& row, bool isLast) {
    stream_.next_in = row.data();
    stream_.avail_in = static_cast<uInt>(row.size());
    for (bool ended = false; isLast ? !ended : stream_.avail_in > 0;) {
      stream_.next_out = chunk_.data() + used_;
      stream_.avail_out = static_cast<uInt>(chunk_.size() - used_);
      ended = deflate(&stream_, isLast ? Z_FINISH : Z_NO_FLUSH) == Z_STREAM_END;
      used_ = chunk_.size() - stream_.avail_out;
      if (ended || used_ == chunk_.size()) {
        RETURN_IF_FAILED(WriteChunk(png_, "IDAT", {chunk_.data(), std::exchange(used_, 0)}));
      }
    }
    return S_OK;
  }

 private:
  IStream& png_;
  z_stream stream_{};
  std::array<uint8_t, kChunkSize> chunk_;
  size_t used_ = 0;
};

/// Up to eight bytes, the first in the lowest place.
uint64_t LoadWord(const uint8_t* bytes, size_t available) {
  static_assert(std::endian::native == std::endian::little);
  uint64_t word = 0;
  if (available >= sizeof word) {
    std::memcpy(&word, bytes, sizeof word);
  } else {
    std::memcpy(&word, bytes, available);
  }
  return word;
}

/// Whether a grey pixmap holds only black and white, as a scan often does.
bool IsBilevel(const fz_pixmap& gray) {
  constexpr size_t kWord = sizeof(uint64_t);
  constexpr uint64_t kLowBits = 0x0101010101010101;
  const size_t size = static_cast<size_t>(gray.stride) * gray.h;
  for (size_t at = 0; at < size; at += kWord) {
    const uint64_t word = LoadWord(gray.samples + at, size - at);
    if ((word & kLowBits) * kOpaque != word) return false;
  }
  return true;
}

/// One bit for each sample, the first in the highest.
void PackBits(const uint8_t* samples, size_t count, Bytes& row) {
  constexpr uint64_t kOwnBitOfEachByte = 0x0102040810204080;
  constexpr uint64_t kSumIntoTopByte = 0x0101010101010101;
  for (size_t i = 0; i < row.size(); ++i) {
    const uint64_t word = LoadWord(samples + i * kBitsPerByte, count - i * kBitsPerByte);
    row[i] = static_cast<uint8_t>((word & kOwnBitOfEachByte) * kSumIntoTopByte >> 56);
  }
}

/// The rows of the picture as a PNG wants them: the colours not multiplied by the alpha.
class RowSource {
 public:
  RowSource(const fz_pixmap& colors, const fz_pixmap* mask)
      : width(std::max(colors.w, mask ? mask->w : 0)),
        height(std::max(colors.h, mask ? mask->h : 0)),
        colorCount(colors.n - colors.alpha),
        hasAlpha(colors.alpha || mask),
        bilevel(colorCount == 1 && !hasAlpha && IsBilevel(colors)),
        clearIsBlack(colors.alpha != 0),
        colors_(colors),
        mask_(mask),
        colorOffsets_(hasAlpha ? Offsets(&colors) : std::vector<size_t>()),
        maskOffsets_(Offsets(mask)) {}

  size_t RowSize() const {
    return bilevel ? (width + kBitsPerByte - 1) / kBitsPerByte : width * (colorCount + hasAlpha);
  }

  void Read(size_t y, Bytes& row) const {
    const uint8_t* colors = Row(colors_, y);
    if (bilevel) return PackBits(colors, width, row);
    if (!hasAlpha) {
      std::copy_n(colors, row.size(), row.begin());
      return;
    }
    const uint8_t* mask = mask_ ? Row(*mask_, y) : nullptr;
    uint8_t* out = row.data();
    // Opaque colours take the mask's coverage as their alpha.
    if (!colors_.alpha && colorCount == 3) return TakeMask<3>(colors, mask, out);
    if (!colors_.alpha && colorCount == 1) return TakeMask<1>(colors, mask, out);
    for (size_t x = 0; x < width; ++x) {
      const uint8_t* pixel = colors + colorOffsets_[x];
      const unsigned alpha = colors_.alpha ? pixel[colorCount] : kOpaque;
      for (size_t i = 0; i < colorCount; ++i) *out++ = Unmultiplied(pixel[i], alpha);
      *out++ = static_cast<uint8_t>(mask ? alpha * mask[maskOffsets_[x]] / kOpaque : alpha);
    }
  }

  const size_t width;
  const size_t height;
  const size_t colorCount;
  const bool hasAlpha;
  const bool bilevel;
  /// The pixmap's clear pixels have no colour of their own.
  const bool clearIsBlack;

 private:
  /// With the count of colours known, a pixel is copied in a few moves.
  template <size_t kColorCount>
  void TakeMask(const uint8_t* colors, const uint8_t* mask, uint8_t* out) const {
    for (size_t x = 0; x < width; ++x) {
      const uint8_t* pixel = colors + colorOffsets_[x];
      for (size_t i = 0; i < kColorCount; ++i) *out++ = pixel[i];
      *out++ = mask[maskOffsets_[x]];
    }
  }

  static uint8_t Unmultiplied(uint8_t value, unsigned alpha) {
    if (alpha == kOpaque || alpha == 0) return value;
    return static_cast<uint8_t>(std::min(kOpaque, (value * kOpaque + alpha / 2) / alpha));
  }

  const uint8_t* Row(const fz_pixmap& pixmap, size_t y) const {
    return pixmap.samples + y * pixmap.h / height * pixmap.stride;
  }

  /// Of each pixel of a row, where it is read in the pixmap's own row; none without a pixmap.
  std::vector<size_t> Offsets(const fz_pixmap* pixmap) const {
    if (!pixmap) return {};
    const auto ownWidth = static_cast<size_t>(pixmap->w);
    std::vector<size_t> offsets(width);
    for (size_t x = 0; x < width; ++x) {
      offsets[x] = (ownWidth == width ? x : x * ownWidth / width) * pixmap->n;
    }
    return offsets;
  }

  const fz_pixmap& colors_;
  const fz_pixmap* mask_;
  const std::vector<size_t> colorOffsets_;
  const std::vector<size_t> maskOffsets_;
};

/// Byte from byte, eight at a time: the high bit of each byte is set aside, so that no borrow
/// crosses into the next, and then put back.
void Subtract(const uint8_t* row, const uint8_t* above, uint8_t* difference, size_t size) {
  constexpr uint64_t kHighBits = 0x8080808080808080;
  size_t i = 0;
  for (; i + sizeof(uint64_t) <= size; i += sizeof(uint64_t)) {
    const uint64_t minuend = LoadWord(row + i, sizeof(uint64_t));
    const uint64_t subtrahend = LoadWord(above + i, sizeof(uint64_t));
    const uint64_t word =
        ((minuend | kHighBits) - (subtrahend & ~kHighBits)) ^ ((minuend ^ ~subtrahend) & kHighBits);
    std::memcpy(difference + i, &word, sizeof word);
  }
  for (; i < size; ++i) difference[i] = static_cast<uint8_t>(row[i] - above[i]);
}

/// Gives each clear pixel of a row the colour of the nearest visible one before it, or, before
/// the first, of that one; false where the row has none.
bool SpreadIntoClearPixels(Bytes& row, size_t pixelSize) {
  const size_t colorSize = pixelSize - 1;
  size_t first = row.size();
  for (size_t at = 0; at < row.size(); at += pixelSize) {
    if (row[at + colorSize] != 0) {
      first = std::min(first, at);
    } else if (first < at) {
      std::copy_n(&row[at - pixelSize], colorSize, &row[at]);
    }
  }
  if (first == row.size()) return false;
  for (size_t at = 0; at < first; at += pixelSize) std::copy_n(&row[first], colorSize, &row[at]);
  return true;
}

/// Readers scale a picture's colours apart from its alpha, so that the colour of a clear pixel
/// runs into the visible ones beside it: an engine's clear black would draw a dark fringe round
/// all that the picture shows. Clear pixels take the colour of the visible one before them in
/// their row (or of the first, before it), and rows without any that of the nearest row with some.
class ClearPixelColors {
 public:
  explicit ClearPixelColors(const RowSource& source)
      : source_(source), pixelSize_(source.colorCount + 1) {}

  void Give(size_t y, Bytes& row) {
    if (SpreadIntoClearPixels(row, pixelSize_)) {
      shown_ = row;
      return;
    }
    if (shown_.empty() && !searched_) FindFirstShownBelow(y);
    if (shown_.empty()) return;
    for (size_t at = 0; at < row.size(); at += pixelSize_) {
      std::copy_n(&shown_[at], pixelSize_ - 1, &row[at]);
    }
  }

 private:
  void FindFirstShownBelow(size_t y) {
    searched_ = true;
    Bytes below(source_.RowSize());
    for (size_t next = y + 1; next < source_.height; ++next) {
      source_.Read(next, below);
      if (SpreadIntoClearPixels(below, pixelSize_)) {
        shown_ = std::move(below);
        return;
      }
    }
  }

  const RowSource& source_;
  const size_t pixelSize_;
  /// The colours of the last row with a visible pixel, or of the first below the rows before it.
  Bytes shown_;
  bool searched_ = false;
};

HRESULT WriteHeader(const RowSource& source, IStream& png) {
  const auto colorType = static_cast<uint8_t>((source.colorCount > 1 ? kHasColor : 0) |
                                              (source.hasAlpha ? kHasAlpha : 0));
  const uint8_t bitDepth = source.bilevel ? 1 : kBitsPerByte;
  Bytes header;
  AppendNumber(header, source.width);
  AppendNumber(header, source.height);
  header.insert(header.end(), {bitDepth, colorType, 0, 0, 0});
  RETURN_IF_FAILED(WriteBytes(png, kSignature));
  return WriteChunk(png, "IHDR", header);
}

}  // namespace

HRESULT WritePng(const fz_pixmap& colors, const fz_pixmap* mask, IStream& png) {
  const RowSource source(colors, mask);
  RETURN_IF_FAILED(WriteHeader(source, png));

  RowCompressor compressor(png);
  Bytes row(source.RowSize());
  Bytes above(row.size());
  Bytes filtered(1 + row.size(), kUpFilter);
  ClearPixelColors clear(source);
  for (size_t y = 0; y < source.height; ++y) {
    ThrowIfCancelled();
    source.Read(y, row);
    if (source.clearIsBlack) clear.Give(y, row);
    Subtract(row.data(), above.data(), &filtered[1], row.size());
    RETURN_IF_FAILED(compressor.Add(filtered, y + 1 == source.height));
    row.swap(above);
  }
  return WriteChunk(png, "IEND", {});
}

}  // namespace foliant::standalone
