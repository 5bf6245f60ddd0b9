/*
 * Gives each distinct name a number, which is its position in `names`, and finds either one from
 * the other. The functions share one table and hold its mutex while they use it. Entries are added
 * but never changed or removed, which keeps atoms and returned views valid after the lock is
 * released.
 */
#include "standalone/atom_table.h"

#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>

namespace foliant::standalone {
namespace {

struct AtomTable {
  std::mutex mutex;
  // It must be a deque: growing at the end leaves its strings where they are, whereas a vector
  // would move them and leave the map's keys dangling. The empty name comes first so that position
  // 0 is kNoAtom.
  std::deque<std::u16string> names{u""};  ///< By atom. The keys of `atoms` point in here.
  std::unordered_map<std::u16string_view, Atom> atoms{{u"", kNoAtom}};
};

AtomTable& Table() {
  static AtomTable table;
  return table;
}

}  // namespace

Atom InternAtom(std::u16string_view name) {
  AtomTable& table = Table();
  const std::lock_guard lock(table.mutex);
  if (const auto known = table.atoms.find(name); known != table.atoms.end()) return known->second;

  // Taken before the name is added, the size is the position it will get: 1 for the first new
  // name.
  const auto atom = static_cast<Atom>(table.names.size());
  // The key has to view the copy in `names`, as the caller's text may not last.
  table.atoms.emplace(table.names.emplace_back(name), atom);
  return atom;
}

Atom FindAtom(std::u16string_view name) {
  AtomTable& table = Table();
  const std::lock_guard lock(table.mutex);
  const auto known = table.atoms.find(name);
  return known == table.atoms.end() ? kNoAtom : known->second;
}

std::u16string_view AtomName(Atom atom) {
  AtomTable& table = Table();
  const std::lock_guard lock(table.mutex);
  return atom < table.names.size() ? table.names[atom] : std::u16string_view();
}

}  // namespace foliant::standalone
