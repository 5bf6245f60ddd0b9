/*
 * Finds embedded resources in the notes of ELF modules, either loaded in this process or read from
 * a file. Both ways walk the program headers, pick the note segments and hand their bytes to
 * FindNote, which compares type and id. FindResource returns a view into the loaded module, while
 * ReadFileResource returns a copy because its buffer is local.
 */
#include "platform/resource.h"

#include <cstring>
#include <span>

#include "platform/file.h"
#include "platform/loaded_module.h"

namespace foliant::platform {
namespace {

using FileHeader = ElfW(Ehdr);
using NoteHeader = ElfW(Nhdr);

constexpr std::string_view kNotePrefix = "resource:";
constexpr size_t kNoteAlignment = 4;

// Rounds up to the alignment: 14 becomes (14 + 3) / 4 * 4 = 16.
size_t Padded(size_t size) { return (size + kNoteAlignment - 1) / kNoteAlignment * kNoteAlignment; }

bool NamesType(std::string_view name, std::string_view type) {
  // The stored length may include a terminating zero, which would spoil the comparison with
  // `type`.
  name = name.substr(0, name.find('\0'));
  return name.starts_with(kNotePrefix) && name.substr(kNotePrefix.size()) == type;
}

std::optional<std::string_view> FindNote(std::string_view notes, std::string_view type,
                                         uint16_t id) {
  while (notes.size() >= sizeof(NoteHeader)) {
    NoteHeader note;
    // Copied out, as a string view promises no alignment for a header.
    std::memcpy(&note, notes.data(), sizeof note);
    const size_t start = sizeof note + Padded(note.n_namesz);
    const size_t end = start + Padded(note.n_descsz);
    // The sizes come from the note itself; one that reaches past the end stops the search before
    // its name or content is read.
    if (end > notes.size()) break;
    if (note.n_type == id && NamesType(notes.substr(sizeof note, note.n_namesz), type)) {
      return notes.substr(start, note.n_descsz);
    }
    notes.remove_prefix(end);
  }
  return std::nullopt;
}

template <typename T>
bool ReadAt(File& file, uint64_t offset, std::span<T> items) {
  size_t read = 0;
  return Succeeded(file.Seek(static_cast<int64_t>(offset))) &&
         Succeeded(file.Read(std::as_writable_bytes(items), read)) && read == items.size_bytes();
}

}  // namespace

std::optional<std::string_view> FindResource(const void* module, std::string_view type,
                                             uint16_t id) {
  const LoadedModule loaded = LoadedModule::Holding(module);
  for (const Segment& segment : loaded.segments) {
    if (segment.p_type != PT_NOTE) continue;
    if (const auto bytes = FindNote(loaded.Bytes(segment), type, id)) return bytes;
  }
  return std::nullopt;
}

std::optional<std::string> ReadFileResource(std::u16string_view path, std::string_view type,
                                            uint16_t id) {
  File file;
  int64_t fileSize = 0;
  FileHeader header;
  // Program headers must have the size this build uses, so a module of the other word size is
  // refused.
  if (Failed(file.OpenForReading(path)) || Failed(file.GetSize(fileSize)) ||
      !ReadAt(file, 0, std::span(&header, 1)) ||
      std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_phentsize != sizeof(Segment)) {
    return std::nullopt;
  }
  for (size_t index = 0; index < header.e_phnum; ++index) {
    Segment segment;
    if (!ReadAt(file, header.e_phoff + index * sizeof segment, std::span(&segment, 1))) break;
    // Checked before the allocation, so a damaged header cannot ask for more memory than the file
    // has bytes.
    if (segment.p_type != PT_NOTE || segment.p_filesz > static_cast<uint64_t>(fileSize)) continue;
    std::string notes(segment.p_filesz, '\0');
    if (!ReadAt(file, segment.p_offset, std::span<char>(notes))) continue;
    if (const auto bytes = FindNote(notes, type, id)) return std::string(*bytes);
  }
  return std::nullopt;
}

}  // namespace foliant::platform
