// Published properties by name: the templates a class uses to declare its property table, and
// the helpers that read and write any object's properties by name at run time.
//
// Declaring (inside Self::StaticClass(), which may name private members):
//     static const TPropInfo props[] = {
//         PropInt<&TControl::Left, &TControl::SetLeft>("Left"),
//         PropEnum<&TForm::FBorderStyle, &TForm::SetBorderStyle>("BorderStyle", BorderStyleInfo),
//         PropBool<&TControl::Visible, &TControl::SetVisible>("Visible"),
//         PropEvent<&TControl::OnClick>("OnClick"),
//     };
// A getter or setter is a member function or a data member; a property without a setter is
// read-only.
//
// Accessing: lookups ignore case and walk the class chain. Every helper returns a neutral value
// (-1, empty text, null, false) when the object is null, has no property of that name, or the
// property is of another kind; none of them throws for that. Exceptions raised by a property's
// own setter do pass through.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "toolkit/object.h"

namespace toolkit {

// The Boolean enumeration: False = 0, True = 1.
extern const TEnumInfo BooleanInfo;

namespace typinfo_detail {

template <class M>
struct MemberClass;
template <class T, class C>
struct MemberClass<T C::*> {
    using type = C;
};

template <auto Get>
using GetterValue = std::remove_cvref_t<
    std::invoke_result_t<decltype(Get), typename MemberClass<decltype(Get)>::type*>>;

template <class M>
struct SetterArg;
template <class C, class R, class A>
struct SetterArg<R (C::*)(A)> {
    using type = std::remove_cvref_t<A>;
};
template <class C, class R, class A>
struct SetterArg<R (C::*)(A) noexcept> {
    using type = std::remove_cvref_t<A>;
};

template <auto Set>
auto setterValue()
{
    using M = decltype(Set);
    if constexpr (std::is_member_object_pointer_v<M>)
        return std::remove_cvref_t<std::invoke_result_t<M, typename MemberClass<M>::type*>>{};
    else
        return typename SetterArg<M>::type{};
}
template <auto Set>
using SetterValue = decltype(setterValue<Set>());

template <auto Set, class V>
void assign(TObject* object, V&& value)
{
    using C = typename MemberClass<decltype(Set)>::type;
    auto* self = static_cast<C*>(object);
    if constexpr (std::is_member_object_pointer_v<decltype(Set)>)
        self->*Set = std::forward<V>(value);
    else
        (self->*Set)(std::forward<V>(value));
}

template <auto Get>
decltype(auto) fetch(TObject* object)
{
    using C = typename MemberClass<decltype(Get)>::type;
    return std::invoke(Get, static_cast<C*>(object));
}

template <class T>
std::int32_t toOrd(const T& value)
{
    if constexpr (std::is_same_v<T, bool>)
        return value ? 1 : 0;
    else if constexpr (IsTSet<T>::value)
        return static_cast<std::int32_t>(value.Bits());
    else
        return static_cast<std::int32_t>(value);
}

template <class T>
T fromOrd(std::int32_t value)
{
    if constexpr (std::is_same_v<T, bool>)
        return value != 0;
    else if constexpr (IsTSet<T>::value)
        return T::FromBits(static_cast<std::uint32_t>(value));
    else
        return static_cast<T>(value);
}

template <auto Get, auto Set>
void setOrdinalAccessors(TPropInfo& p)
{
    p.GetOrd = [](TObject* o) { return toOrd(fetch<Get>(o)); };
    if constexpr (!std::is_null_pointer_v<decltype(Set)>)
        p.SetOrd = [](TObject* o, std::int32_t v) { assign<Set>(o, fromOrd<SetterValue<Set>>(v)); };
}

template <class M>
struct MethodTraits;
template <class C, class R, class... A>
struct MethodTraits<R (C::*)(A...)> {
    using Class = C;
    using Function = std::function<R(A...)>;
    template <auto Method>
    static std::any bind(TObject* instance)
    {
        auto* self = static_cast<C*>(instance);
        return Function([self](A... args) -> R { return (self->*Method)(std::forward<A>(args)...); });
    }
};

}  // namespace typinfo_detail

template <auto Get, auto Set = nullptr>
TPropInfo PropInt(const char* name, const TIdentMap* idents = nullptr)
{
    TPropInfo p;
    p.Name = name;
    p.Kind = tkInteger;
    p.Idents = idents;
    typinfo_detail::setOrdinalAccessors<Get, Set>(p);
    return p;
}

template <auto Get, auto Set = nullptr>
TPropInfo PropEnum(const char* name, const TEnumInfo& type)
{
    TPropInfo p;
    p.Name = name;
    p.Kind = tkEnumeration;
    p.EnumType = &type;
    typinfo_detail::setOrdinalAccessors<Get, Set>(p);
    return p;
}

template <auto Get, auto Set = nullptr>
TPropInfo PropBool(const char* name)
{
    return PropEnum<Get, Set>(name, BooleanInfo);
}

template <auto Get, auto Set = nullptr>
TPropInfo PropSet(const char* name, const TEnumInfo& memberType)
{
    TPropInfo p = PropEnum<Get, Set>(name, memberType);
    p.Kind = tkSet;
    return p;
}

template <auto Get, auto Set = nullptr>
TPropInfo PropStr(const char* name)
{
    TPropInfo p;
    p.Name = name;
    p.Kind = tkLString;
    p.GetStr = [](TObject* o) -> std::string { return typinfo_detail::fetch<Get>(o); };
    if constexpr (!std::is_null_pointer_v<decltype(Set)>)
        p.SetStr = [](TObject* o, const std::string& v) { typinfo_detail::assign<Set>(o, v); };
    return p;
}

template <auto Get, auto Set = nullptr>
TPropInfo PropWStr(const char* name)
{
    TPropInfo p;
    p.Name = name;
    p.Kind = tkWString;
    p.GetWStr = [](TObject* o) -> std::wstring { return typinfo_detail::fetch<Get>(o); };
    if constexpr (!std::is_null_pointer_v<decltype(Set)>)
        p.SetWStr = [](TObject* o, const std::wstring& v) { typinfo_detail::assign<Set>(o, v); };
    return p;
}

// An object property; its class is the pointee type of the getter.
template <auto Get, auto Set = nullptr>
TPropInfo PropObj(const char* name)
{
    using T = std::remove_pointer_t<typinfo_detail::GetterValue<Get>>;
    TPropInfo p;
    p.Name = name;
    p.Kind = tkClass;
    p.PropClass = &T::StaticClass;
    p.GetObj = [](TObject* o) -> TObject* { return typinfo_detail::fetch<Get>(o); };
    if constexpr (!std::is_null_pointer_v<decltype(Set)>)
        p.SetObj = [](TObject* o, TObject* v) { typinfo_detail::assign<Set>(o, static_cast<T*>(v)); };
    return p;
}

// An event: a std::function data member.
template <auto Field>
TPropInfo PropEvent(const char* name)
{
    using Event = typinfo_detail::GetterValue<Field>;
    TPropInfo p;
    p.Name = name;
    p.Kind = tkMethod;
    p.SetMethod = [](TObject* o, const std::any& v) -> bool {
        if (!v.has_value()) {
            typinfo_detail::assign<Field>(o, Event{});
            return true;
        }
        const Event* handler = std::any_cast<Event>(&v);
        if (!handler) return false;
        typinfo_detail::assign<Field>(o, *handler);
        return true;
    };
    p.MethodAssigned = [](TObject* o) -> bool { return static_cast<bool>(typinfo_detail::fetch<Field>(o)); };
    return p;
}

template <auto Method>
TMethodInfo PublishedMethod(const char* name)
{
    return TMethodInfo{name, &typinfo_detail::MethodTraits<decltype(Method)>::template bind<Method>};
}

// A published field of type T* (T a toolkit class).
template <auto Field>
TFieldInfo PublishedField(const char* name)
{
    using C = typename typinfo_detail::MemberClass<decltype(Field)>::type;
    using T = std::remove_pointer_t<typinfo_detail::GetterValue<Field>>;
    return TFieldInfo{name, [](TObject* self, TObject* value) -> bool {
                          if (value && !value->InheritsFrom(&T::StaticClass())) return false;
                          static_cast<C*>(self)->*Field = static_cast<T*>(value);
                          return true;
                      }};
}

// --- lookups --------------------------------------------------------------------------------

const TPropInfo* GetPropInfo(TClass cls, std::string_view name);
const TPropInfo* GetPropInfo(const TObject* instance, std::string_view name);
// Every published property, the root class's first, each class's in declaration order. A
// name a subclass declares again replaces the ancestor's entry.
std::vector<const TPropInfo*> GetPropList(TClass cls);
bool IsPublishedProp(const TObject* instance, std::string_view name);
TTypeKind PropType(const TObject* instance, std::string_view name);

const TMethodInfo* FindPublishedMethod(TClass cls, std::string_view name);
const TFieldInfo* FindPublishedField(TClass cls, std::string_view name);

std::string GetEnumName(const TEnumInfo& type, int value);        // "" when out of range
int GetEnumValue(const TEnumInfo& type, std::string_view name);    // -1 when no member has it
// "[a,b]" (or "a,b"), members in ordinal order; bits beyond the type's members are dropped.
std::string SetToString(const TEnumInfo& type, std::uint32_t bits, bool brackets = true);
// Reads "[a, b]", "a,b" or "[]"; false when a name is not a member.
bool StringToSet(const TEnumInfo& type, std::string_view text, std::uint32_t& bits);
// An integer from its decimal or $hex text, or from one of the identifiers.
bool IdentToInt(const TIdentMap* idents, std::string_view text, std::int32_t& value);
const char* IntToIdent(const TIdentMap* idents, std::int32_t value);  // null when none

// --- values ---------------------------------------------------------------------------------

// Ordinal value of an integer, enumeration or set property; -1 otherwise.
std::int32_t GetOrdProp(TObject* instance, std::string_view name);
bool SetOrdProp(TObject* instance, std::string_view name, std::int32_t value);
// Member name of an enumeration property ("False"/"True" for Boolean); empty otherwise.
std::string GetEnumProp(TObject* instance, std::string_view name);
bool SetEnumProp(TObject* instance, std::string_view name, std::string_view value);
std::string GetSetProp(TObject* instance, std::string_view name, bool brackets = true);
bool SetSetProp(TObject* instance, std::string_view name, std::string_view value);
// Text of a string property: an ANSI property as stored, a wide one as UTF-8.
std::string GetStrProp(TObject* instance, std::string_view name);
bool SetStrProp(TObject* instance, std::string_view name, std::string_view value);
// Text of a string property: a wide property as stored, an ANSI one read as UTF-8.
std::wstring GetWideStrProp(TObject* instance, std::string_view name);
bool SetWideStrProp(TObject* instance, std::string_view name, std::wstring_view value);
// The object of a class property when it is of `minClass` (any class when null); null otherwise.
TObject* GetObjectProp(TObject* instance, std::string_view name, TClass minClass = nullptr);
bool SetObjectProp(TObject* instance, std::string_view name, TObject* value);
// `handler` holds the event's std::function type; an empty any clears the event.
bool SetMethodProp(TObject* instance, std::string_view name, const std::any& handler);

// Any property as text: integers in decimal, enumerations and sets by name ("[a,b]"), strings
// as UTF-8, objects by component name (empty for none); empty when missing.
std::string GetPropValue(TObject* instance, std::string_view name);
// Sets a property from text: integer (decimal, $hex, or an identifier of the property),
// enumeration (member name or ordinal number), set ("[a,b]"), string (UTF-8 text; a wide
// property gets it converted). False when missing, read-only, of another kind or the text
// does not convert.
bool SetPropValue(TObject* instance, std::string_view name, std::string_view value);
bool SetPropValue(TObject* instance, std::string_view name, std::wstring_view value);

}  // namespace toolkit
