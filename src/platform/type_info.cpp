#include "platform/type_info.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <new>

#include "platform/com_base.h"
#include "platform/loaded_module.h"
#include "platform/path_helpers.h"

namespace foliant::platform {
namespace {

constexpr HRESULT TYPE_E_ELEMENTNOTFOUND = MakeResult(0x8002802B);

class TypeInfo final : public ComBase<ITypeInfo> {
 public:
  static HRESULT Create(TypeLibrary library, size_t index, ITypeInfo** info) {
    if (index >= library.size()) return TYPE_E_ELEMENTNOTFOUND;
    *info = new (std::nothrow) TypeInfo(library, library[index]);
    return *info ? S_OK : E_OUTOFMEMORY;
  }

  const TYPEATTR& GetTypeAttr() override { return type_.attributes; }

  const FUNCDESC* GetFuncDesc(DISPID member, InvokeKind kind) override {
    return Find([&](const FUNCDESC& each) { return each.id == member && each.kind == kind; });
  }

  HRESULT GetRefTypeInfo(HREFTYPE reference, ITypeInfo** info) override {
    return Create(library_, reference, info);
  }

  HRESULT GetIDsOfNames(const char16_t* const* names, uint32_t count, DISPID* ids) override {
    if (!names || !ids || count == 0 || !names[0]) return E_INVALIDARG;
    std::fill_n(ids, count, DISPID_UNKNOWN);
    const FUNCDESC* member =
        Find([&](const FUNCDESC& each) { return CharUpper(each.name) == CharUpper(names[0]); });
    if (member) ids[0] = member->id;
    // Parameters have no names here.
    return member && count == 1 ? S_OK : DISP_E_UNKNOWNNAME;
  }

  HRESULT Invoke(void* /*object*/, DISPID member, uint16_t flags, DISPPARAMS* /*parameters*/,
                 VARIANT* /*result*/, EXCEPINFO* /*exception*/,
                 uint32_t* /*wrongArgument*/) override {
    const FUNCDESC* found = Find([&](const FUNCDESC& each) {
      return each.id == member && (static_cast<uint16_t>(each.kind) & flags) != 0;
    });
    return found ? DISP_E_BADVARTYPE : DISP_E_MEMBERNOTFOUND;
  }

 private:
  TypeInfo(TypeLibrary library, const TypeDescription& type) : library_(library), type_(type) {}

  template <typename Test>
  const FUNCDESC* Find(Test test) const {
    const auto found = std::ranges::find_if(type_.members, test);
    return found == type_.members.end() ? nullptr : &*found;
  }

  TypeLibrary library_;
  const TypeDescription& type_;
};

const void* ModuleKey(const void* address) {
  return LoadedModule::Holding(address).segments.data();
}

std::mutex librariesLock;
std::map<const void*, TypeLibrary> libraries;

}  // namespace

TypeLibraryRegistration::TypeLibraryRegistration(const void* module, TypeLibrary types)
    : key_(ModuleKey(module)) {
  const std::scoped_lock lock(librariesLock);
  libraries[key_] = types;
}

TypeLibraryRegistration::~TypeLibraryRegistration() {
  const std::scoped_lock lock(librariesLock);
  libraries.erase(key_);
}

HRESULT LoadTypeInfo(const void* module, const GUID& iid, ITypeInfo** info) {
  *info = nullptr;
  const void* key = ModuleKey(module);
  const std::scoped_lock lock(librariesLock);
  const auto entry = libraries.find(key);
  if (entry == libraries.end()) return TYPE_E_CANTLOADLIBRARY;
  const TypeLibrary library = entry->second;
  const auto type = std::ranges::find(library, iid, [](auto& each) { return each.attributes.id; });
  return TypeInfo::Create(library, static_cast<size_t>(type - library.begin()), info);
}

}  // namespace foliant::platform
