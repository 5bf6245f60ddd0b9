// Font programs as PDFs embed them: any bytes at all, wrapped for presentations.

#include "fuzz/fuzz_input.h"
#include "writers/fonts/eot_font.h"
#include "writers/fonts/font_tables.h"

using namespace foliant;

namespace {

uint32_t LittleEndian32(std::string_view bytes, size_t offset) {
  uint32_t value = 0;
  for (size_t i = 4; i-- > 0;) value = value << 8 | static_cast<uint8_t>(bytes[offset + i]);
  return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view program(reinterpret_cast<const char*>(data), size);

  Vector<FontTable> tables;
  if (Succeeded(ReadTableDirectory(program, tables))) {
    for (const FontTable& table : tables) fuzz::Require(table.offset <= program.size());
  }

  String eot;
  if (Succeeded(WriteEotFont(program, eot))) {
    // The header gives the sizes of the file and of the program, which ends it unchanged.
    fuzz::Require(LittleEndian32(eot, 0) == eot.size());
    fuzz::Require(LittleEndian32(eot, 4) == program.size());
    fuzz::Require(std::string_view(eot).ends_with(program));
  }
  return 0;
}
