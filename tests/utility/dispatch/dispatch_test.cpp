/*
 * Tests late-bound calls through Dual, conversions between variants, and the raw call that takes
 * its arguments from a block of slots. Sample implements ISample, and the constant tables describe
 * the same methods as a type library would. The Dispatch fixture registers those tables, and its
 * Call helper goes through Invoke, so a test covers the path from variants to a virtual method and
 * back. The tables must agree with the interface on slots, parameter order and types, which the
 * compiler does not check.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <bit>
#include <string>
#include <vector>

#include "platform/native_call.h"
#include "platform/task_memory.h"
#include "utility/dispatch/dual.h"
#include "utility/memory/com_object.h"

// The interfaces are not file-local, or the compiler could drop slots that it sees nobody call.
namespace foliant::dispatch_test {

// Never registered in a library, so it stands for an interface whose description cannot be loaded.
struct IUndescribed : IDispatch {
  static constexpr GUID kIid = MakeGuid("5B0F6A52-0D0C-4C55-9B57-000000000001");
};

// The order of these methods is part of the test data: IDispatch takes slots 0 to 6, so Scale is
// slot 7 and Pass slot 11, the numbers in `kMembers`. A new method belongs at the end.
struct ISample : IDispatch {
  static constexpr GUID kIid = MakeGuid("5B0F6A52-0D0C-4C55-9B57-000000000002");

  virtual HRESULT Scale(int16_t number, double factor, int32_t offset, double* result) = 0;
  virtual HRESULT Increment(int32_t* number) = 0;
  virtual HRESULT Greet(const char16_t* name, char16_t** result) = 0;
  virtual HRESULT Echo(const VARIANT* value, VARIANT* result) = 0;
  virtual HRESULT Pass(IUnknown* object, IUnknown** copy) = 0;
};

class Undescribed final : public ComObject<Dual<IUndescribed>> {};

class Sample final : public ComObject<Dual<ISample>> {
 public:
  HRESULT Scale(int16_t number, double factor, int32_t offset, double* result) override {
    *result = number * factor + offset;
    return S_OK;
  }
  HRESULT Increment(int32_t* number) override {
    ++*number;
    // A success code other than S_OK, so that a test can tell the method's own code from one that
    // Invoke makes up.
    return S_FALSE;
  }
  // The text is released to the caller, who has to free it. Invoke's caller gets a BSTR instead.
  HRESULT Greet(const char16_t* name, char16_t** result) override {
    *result = MakeTaskText(u"Hello " + std::u16string(name)).release();
    return S_OK;
  }
  HRESULT Echo(const VARIANT* value, VARIANT* result) override {
    return VariantCopy(*result, *value);
  }
  HRESULT Pass(IUnknown* object, IUnknown** copy) override { return ComPtr(object).CopyTo(copy); }
};

namespace {

enum Member : DISPID { kScale = 1, kIncrement, kGreet, kEcho, kPass, kDecimal };
// These are indexes into `kLibrary`, where entry 0 is the interface itself.
enum UserType : HREFTYPE { kEnumType = 1, kAliasType, kInterfaceType };

constexpr uint16_t kMethod = 1;
// Method and property-get together, the bits 1 and 2, as callers send when they cannot tell which
// is meant.
constexpr uint16_t kMethodOrGet = 3;
constexpr uint16_t kPut = 4;

constexpr TYPEDESC kInteger{VT_I4};
constexpr TYPEDESC kInterface{VT_USERDEFINED, nullptr, kInterfaceType};
// Type descriptions point to one another, so the inner ones need static storage.
constexpr TYPEDESC kInterfacePointer{VT_PTR, &kInterface};
constexpr VARIANT kTen{.type = VT_I4, .int32 = 10};

// The default is an integer although the parameter is a real, so it has to be coerced as well. The
// last parameter is an alias of an enum and has no default.
constexpr std::array<ELEMDESC, 3> kScaleParameters{{
    {.type = {VT_I2}},
    {.type = {VT_R8}, .optional = true, .defaultValue = &kTen},
    {.type = {VT_USERDEFINED, nullptr, kAliasType}, .optional = true},
}};
constexpr std::array<ELEMDESC, 1> kIncrementParameters{{{{VT_PTR, &kInteger}, Direction::InOut}}};
constexpr std::array<ELEMDESC, 1> kGreetParameters{{{{VT_LPWSTR}}}};
constexpr std::array<ELEMDESC, 1> kEchoParameters{{{{VT_VARIANT}}}};
// The second parameter is a pointer to an interface pointer, through which the copy is returned.
constexpr std::array<ELEMDESC, 2> kPassParameters{
    {{kInterfacePointer}, {{VT_PTR, &kInterfacePointer}, Direction::Out}}};
constexpr std::array<ELEMDESC, 1> kDecimalParameters{{{{VT_DECIMAL}}}};

// The number after the invoke kind is the slot in the virtual table. Increment and Pass name no
// result type, so they leave the result empty. Decimal has no method of its own and borrows slot
// 8; the call must be refused before that slot is entered.
constexpr std::array<FUNCDESC, 6> kMembers{{
    {u"Scale", kScale, InvokeKind::Method, 7, kScaleParameters, {VT_R8}},
    {u"Increment", kIncrement, InvokeKind::Method, 8, kIncrementParameters},
    {u"Greet", kGreet, InvokeKind::Method, 9, kGreetParameters, {VT_LPWSTR}},
    {u"Echo", kEcho, InvokeKind::Method, 10, kEchoParameters, {VT_VARIANT}},
    {u"Pass", kPass, InvokeKind::Method, 11, kPassParameters},
    {u"Decimal", kDecimal, InvokeKind::Method, 8, kDecimalParameters},
}};

// The position of each entry matters, since HREFTYPE values refer to it: the alias at 2 leads to
// the enum at 1.
constexpr std::array<platform::TypeDescription, 4> kLibrary{{
    {{ISample::kIid}, kMembers},
    {{.kind = TypeKind::Enum}},
    {{.kind = TypeKind::Alias, .alias = {VT_USERDEFINED, nullptr, kEnumType}}},
    {{.kind = TypeKind::Interface}},
}};

// The variant merely points at the data, which must outlive the call.
VARIANT Pointer(VARTYPE type, const void* pointer) {
  return {.type = type, .reference = const_cast<void*>(pointer)};
}

class Dispatch : public testing::Test {
 protected:
  /// `arguments` go from the first to the last.
  HRESULT Call(DISPID member, std::vector<VARIANT> arguments, uint16_t flags = kMethod) {
    // DISPPARAMS holds the arguments from last to first. The vector is taken by value, so the
    // reversal stays in here.
    std::ranges::reverse(arguments);
    DISPPARAMS parameters{arguments.data(), nullptr, static_cast<uint32_t>(arguments.size())};
    return object_->Invoke(member, {}, 0, flags, &parameters, result_.Put(), nullptr, &wrong_);
  }

  // Declared before the object, so the library is registered before the object is made and
  // outlives it.
  platform::TypeLibraryRegistration library_{&kLibrary, kLibrary};
  ComPtr<Sample> object_ = MakeCom<Sample>();
  Variant result_;
  // Starts at a value that is no argument's index here, so an index in it must come from Invoke.
  uint32_t wrong_ = 99;
};

TEST(DispatchWithoutTypeLibrary, EveryCallGivesTheLoadingFailure) {
  const auto object = QueryAs<IDispatch>(MakeCom<Undescribed>().Get());
  uint32_t count = 0;
  ComPtr<ITypeInfo> info;
  const char16_t* name = u"Do";
  DISPID id = 0;
  EXPECT_EQ(object->GetTypeInfoCount(&count), S_OK);
  EXPECT_EQ(count, 1U);
  EXPECT_EQ(object->GetTypeInfo(0, 0, info.Put()), TYPE_E_CANTLOADLIBRARY);
  EXPECT_EQ(object->GetIDsOfNames({}, &name, 1, 0, &id), TYPE_E_CANTLOADLIBRARY);
  // The parameters are null because the failure has to come before anything reads them.
  EXPECT_EQ(object->Invoke(1, {}, 0, kMethod, nullptr, nullptr, nullptr, nullptr),
            TYPE_E_CANTLOADLIBRARY);
}

TEST_F(Dispatch, FindsAMemberByNameAndCoercesItsArguments) {
  // In lower case on purpose: names are matched without regard to case.
  const char16_t* name = u"scale";
  DISPID id = 0;
  ASSERT_EQ(object_->GetIDsOfNames({}, &name, 1, 0, &id), S_OK);
  const Variant number = Variant::FromText(u"-3");
  const VARIANT half{.type = VT_R4, .real32 = 0.5F};
  // Text, a float and a double become int16, double and int32. 99.9 rounds to 100, so the result
  // is -3 * 0.5 + 100 = 98.5; cutting it to 99 would give 97.5.
  ASSERT_EQ(Call(id, {number.Get(), half, Variant::FromDouble(99.9).Get()}, kMethodOrGet), S_OK);
  EXPECT_EQ(result_->type, VT_R8);
  EXPECT_EQ(result_->real64, 98.5);
}

TEST_F(Dispatch, FillsOptionalArgumentsWithTheirDefaultOrNull) {
  ASSERT_EQ(Call(kScale, {Variant::FromInt(4).Get()}), S_OK);
  // 4 * 10 + 0: the factor comes from its default and the offset, which has none, is zero.
  EXPECT_EQ(result_->real64, 40);
}

TEST_F(Dispatch, PassesReferencesAndGivesTheMethodsOwnCode) {
  int32_t number = 41;
  EXPECT_EQ(Call(kIncrement, {Pointer(VT_BYREF | VT_I4, &number)}), S_FALSE);
  EXPECT_EQ(number, 42);
  EXPECT_EQ(result_->type, VT_EMPTY);

  ComPtr<IUnknown> copy;
  const Variant self = Variant::FromObject(object_.Get());
  ASSERT_EQ(Call(kPass, {self.Get(), Pointer(VT_BYREF | VT_UNKNOWN, copy.Put())}), S_OK);
  EXPECT_EQ(copy.Get(), object_.Get());
  // An empty variant counts as a null object, and the null must overwrite the pointer left by the
  // call before.
  ASSERT_EQ(Call(kPass, {VARIANT{}, Pointer(VT_BYREF | VT_UNKNOWN, copy.Put())}), S_OK);
  EXPECT_FALSE(copy);
}

TEST_F(Dispatch, TakesTextInThreeFormsAndAnswersWithABstr) {
  const Variant text = Variant::FromText(u"Jo");
  // A BSTR, a plain character pointer, and characters behind a pointer tagged VT_UNKNOWN. A real
  // object, tried below, must not be taken for text.
  for (const VARIANT& name : {text.Get(), Pointer(VT_LPWSTR, u"Jo"), Pointer(VT_UNKNOWN, u"Jo")}) {
    ASSERT_EQ(Call(kGreet, {name}), S_OK) << name.type;
    EXPECT_EQ(result_->type, VT_BSTR);
    EXPECT_EQ(VariantText(result_.Get()), u"Hello Jo");
  }
  EXPECT_EQ(Call(kGreet, {Variant::FromObject(object_.Get()).Get()}), DISP_E_TYPEMISMATCH);
}

TEST_F(Dispatch, PassesAndReturnsWholeVariants) {
  const Variant text = Variant::FromText(u"same");
  ASSERT_EQ(Call(kEcho, {text.Get()}), S_OK);
  EXPECT_EQ(VariantText(result_.Get()), u"same");

  // A result that nobody wants is freed, which the sanitizer checks.
  VARIANT argument = text.Get();
  DISPPARAMS parameters{&argument, nullptr, 1};
  EXPECT_EQ(object_->Invoke(kEcho, {}, 0, kMethod, &parameters, nullptr, nullptr, nullptr), S_OK);
}

TEST_F(Dispatch, RefusesCallsThatDoNotFit) {
  // In turn: no flags, a flag that the member does not support, an unknown member, a missing
  // required argument, a value where a pointer is due, an unsupported type, and text that is no
  // number.
  EXPECT_EQ(Call(kScale, {kTen}, 0), DISP_E_BADCALLEE);
  EXPECT_EQ(Call(kScale, {kTen}, kPut), DISP_E_MEMBERNOTFOUND);
  EXPECT_EQ(Call(77, {}), DISP_E_MEMBERNOTFOUND);
  EXPECT_EQ(Call(kScale, {}), DISP_E_BADPARAMCOUNT);
  EXPECT_EQ(Call(kIncrement, {kTen}), DISP_E_TYPEMISMATCH);
  EXPECT_EQ(Call(kDecimal, {VARIANT{.type = VT_DECIMAL}}), DISP_E_TYPEMISMATCH);
  EXPECT_EQ(Call(kScale, {kTen, Variant::FromText(u"ten").Get()}), DISP_E_TYPEMISMATCH);
  // The index counts from the first argument as the caller sees it: "ten" is number 1, although it
  // comes first in the reversed array.
  EXPECT_EQ(wrong_, 1U);
}

TEST(VariantChangeType, RoundsToEvenAndReportsWhatDoesNotFit) {
  struct Case {
    VARIANT source;
    VARTYPE type;
    HRESULT result;
    std::u16string_view text;
  };
  const double quarter = 0.25;
  // 2.5 goes to the even 2, not to 3. The float 0.1 prints in its short form, not with the digits
  // that widening it to double would add. True is -1, whatever nonzero number it came from.
  for (const Case& each : std::vector<Case>{
           {{.type = VT_R8, .real64 = 2.5}, VT_I4, S_OK, u"2"},
           {{.type = VT_R4, .real32 = 0.1F}, VT_R4, S_OK, u"0.1"},
           {{.type = VT_I8, .int64 = INT64_MAX}, VT_UI8, S_OK, u"9223372036854775807"},
           {{.type = VT_I4, .int32 = 7}, VT_BOOL, S_OK, u"-1"},
           {Pointer(VT_BYREF | VT_R8, &quarter), VT_CY, S_OK, u"0.25"},
           {{.type = VT_I4, .int32 = -1}, VT_UI1, DISP_E_OVERFLOW},
           {{.type = VT_R8, .real64 = std::numeric_limits<double>::quiet_NaN()},
            VT_I4,
            DISP_E_OVERFLOW},
           {kTen, VT_UNKNOWN, DISP_E_TYPEMISMATCH},
       }) {
    VARIANT value;
    Variant text;
    EXPECT_EQ(VariantChangeType(value, each.source, each.type), each.result) << each.type;
    // Runs after failures too, so a refused conversion must still leave a variant that can be
    // turned into text.
    ASSERT_EQ(VariantChangeType(*text.Put(), value, VT_BSTR), S_OK);
    EXPECT_EQ(VariantText(text.Get()), each.text) << each.type;
  }
}

template <typename... Numbers>
uint64_t Collect(std::vector<double>* seen, Numbers... numbers) {
  *seen = {static_cast<double>(numbers)...};
  return UINT64_MAX;
}

// More integers and more reals than there are registers for either.
TEST(CallWithArgBlock, KeepsTheOrderBeyondTheRegisters) {
  using I = int64_t;
  using D = double;
  // With the pointer in front, that makes 11 integers and 10 reals in turn.
  auto* function = &Collect<I, D, I, D, I, D, I, D, I, D, I, D, I, D, I, D, I, D, I, D>;
  std::vector<double> seen;
  std::vector<double> expected;
  std::vector<ArgSlot> block{{reinterpret_cast<uintptr_t>(&seen)}};
  for (uint64_t whole = 1; whole <= 10; ++whole) {
    // The values 1, 1.5, 2, 2.5 up to 10.5 are all different, so a swapped or lost argument shows.
    const double real = static_cast<double>(whole) + 0.5;
    // The flag marks a slot whose bits are a double, which the platform passes in another kind of
    // register than an integer.
    block.insert(block.end(), {{whole}, {std::bit_cast<uint64_t>(real), true}});
    expected.insert(expected.end(), {real - 0.5, real});
  }
  EXPECT_EQ(CallWithArgBlock(block, reinterpret_cast<void*>(function)), UINT64_MAX);
  EXPECT_EQ(seen, expected);

  // A block this long must be refused. Collect would return UINT64_MAX, so a false result cannot
  // have come from it.
  block.resize(100);
  EXPECT_FALSE(CallWithArgBlock(block, reinterpret_cast<void*>(function)));
}

}  // namespace
}  // namespace foliant::dispatch_test
