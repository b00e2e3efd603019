// Published properties by name: lookups along the class chain and typed access by name.
#include "toolkit/typinfo.h"

#include <algorithm>

#include "core/skinfile/str_to_int.h"
#include "toolkit/component.h"
#include "toolkit/text.h"

namespace toolkit {

namespace {

constexpr const char* kBooleanNames[] = {"False", "True"};

// Removes every byte up to and including space (tabs, newlines, control characters). The cast to
// unsigned keeps UTF-8 bytes above 0x7F from counting as negative and being trimmed.
std::string_view trim(std::string_view text)
{
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
    return text;
}

bool isOrdinal(const TPropInfo* p)
{
    // These are the kinds whose values pass through GetOrd/SetOrd as int32.
    return p && (p->Kind == tkInteger || p->Kind == tkEnumeration || p->Kind == tkSet);
}

}  // namespace

const TEnumInfo BooleanInfo{"Boolean", kBooleanNames};

const TPropInfo* GetPropInfo(TClass cls, std::string_view name)
{
    // Searches from the class up its parents, case-insensitively; the first match wins, so a
    // subclass's property hides an ancestor's of the same name.
    for (TClass c = cls; c; c = c->Parent)
        for (const TPropInfo& p : c->Props)
            if (sameText(p.Name, name)) return &p;
    return nullptr;
}

const TPropInfo* GetPropInfo(const TObject* instance, std::string_view name)
{
    return instance ? GetPropInfo(instance->ClassType(), name) : nullptr;
}

std::vector<const TPropInfo*> GetPropList(TClass cls)
{
    std::vector<TClass> chain;
    // The chain is collected leaf first and then walked in reverse, so the root's properties come
    // first.
    for (TClass c = cls; c; c = c->Parent) chain.push_back(c);
    std::vector<const TPropInfo*> list;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        for (const TPropInfo& p : (*it)->Props) {
            // A redeclared name keeps its ancestor's position and points to the subclass's entry.
            // Example: the base declares A and B, the subclass B and C, giving A, B (subclass), C.
            auto same = std::find_if(list.begin(), list.end(), [&](const TPropInfo* q) { return sameText(q->Name, p.Name); });
            if (same != list.end())
                *same = &p;
            else
                list.push_back(&p);
        }
    }
    return list;
}

bool IsPublishedProp(const TObject* instance, std::string_view name) { return GetPropInfo(instance, name) != nullptr; }

TTypeKind PropType(const TObject* instance, std::string_view name)
{
    const TPropInfo* p = GetPropInfo(instance, name);
    return p ? p->Kind : tkUnknown;
}

const TMethodInfo* FindPublishedMethod(TClass cls, std::string_view name)
{
    for (TClass c = cls; c; c = c->Parent)
        for (const TMethodInfo& m : c->Methods)
            if (sameText(m.Name, name)) return &m;
    return nullptr;
}

const TFieldInfo* FindPublishedField(TClass cls, std::string_view name)
{
    for (TClass c = cls; c; c = c->Parent)
        for (const TFieldInfo& f : c->Fields)
            if (sameText(f.Name, name)) return &f;
    return nullptr;
}

std::string GetEnumName(const TEnumInfo& type, int value)
{
    // Rejects negative values too, such as -1 from a failed GetOrd, and returns empty text for
    // them.
    if (value < 0 || static_cast<std::size_t>(value) >= type.Names.size()) return {};
    return type.Names[static_cast<std::size_t>(value)];
}

int GetEnumValue(const TEnumInfo& type, std::string_view name)
{
    for (std::size_t i = 0; i < type.Names.size(); ++i)
        if (sameText(type.Names[i], name)) return static_cast<int>(i);
    return -1;
}

std::string SetToString(const TEnumInfo& type, std::uint32_t bits, bool brackets)
{
    std::string text;
    // Capped at 32 because the bits are a uint32. Example: bits 0b101 over names a, b, c gives
    // "a,c".
    for (std::size_t i = 0; i < type.Names.size() && i < 32; ++i) {
        if (!(bits & (std::uint32_t{1} << i))) continue;
        if (!text.empty()) text += ',';
        text += type.Names[i];
    }
    // An empty set gives "[]", or empty text without brackets.
    return brackets ? "[" + text + "]" : text;
}

bool StringToSet(const TEnumInfo& type, std::string_view text, std::uint32_t& bits)
{
    text = trim(text);
    if (!text.empty() && text.front() == '[') {
        // Brackets are optional but must come as a pair; "[a" fails.
        if (text.back() != ']') return false;
        text = trim(text.substr(1, text.size() - 2));
    }
    std::uint32_t result = 0;
    // Empty text, or "[]", gives an empty set and succeeds.
    while (!text.empty()) {
        std::size_t comma = text.find(',');
        std::string_view item = trim(text.substr(0, comma));
        int value = GetEnumValue(type, item);
        // A member with ordinal 32 or more has no bit and is rejected.
        if (value < 0 || value >= 32) return false;
        result |= std::uint32_t{1} << value;
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
        if (trim(text).empty()) return false;  // "a," names nothing after the comma
    }
    // bits is written only on success, so on failure the caller's value is left unchanged.
    bits = result;
    return true;
}

bool IdentToInt(const TIdentMap* idents, std::string_view text, std::int32_t& value)
{
    text = trim(text);
    // Identifiers are matched case-insensitively before any attempt to read a number.
    if (idents) {
        for (const TIdentMapEntry& e : *idents) {
            if (sameText(e.Name, text)) {
                value = e.Value;
                return true;
            }
        }
    }
    return core::tryStrToInt(text, value);
}

const char* IntToIdent(const TIdentMap* idents, std::int32_t value)
{
    if (!idents) return nullptr;
    for (const TIdentMapEntry& e : *idents)
        if (e.Value == value) return e.Name;
    return nullptr;
}

std::int32_t GetOrdProp(TObject* instance, std::string_view name)
{
    const TPropInfo* p = GetPropInfo(instance, name);
    // -1 is also a valid ordinal, so a property holding -1 reads the same as a missing one.
    return isOrdinal(p) && p->GetOrd ? p->GetOrd(instance) : -1;
}

bool SetOrdProp(TObject* instance, std::string_view name, std::int32_t value)
{
    const TPropInfo* p = GetPropInfo(instance, name);
    if (!isOrdinal(p) || !p->SetOrd) return false;
    // No range check here: the setter receives fromOrd's conversion of the raw value.
    p->SetOrd(instance, value);
    return true;
}

std::string GetEnumProp(TObject* instance, std::string_view name)
{
    const TPropInfo* p = GetPropInfo(instance, name);
    if (!p || p->Kind != tkEnumeration || !p->GetOrd) return {};
    return GetEnumName(*p->EnumType, p->GetOrd(instance));
}

bool SetEnumProp(TObject* instance, std::string_view name, std::string_view value)
{
    const TPropInfo* p = GetPropInfo(instance, name);
    if (!p || p->Kind != tkEnumeration || !p->SetOrd) return false;
    // A member name comes first, e.g. "trVertical" gives 1 for TTrackBarOrientation.
    int ordinal = GetEnumValue(*p->EnumType, trim(value));
    if (ordinal < 0) {
        // An ordinal number names a member too, as long as there is such a member.
        std::int32_t number = 0;
        // Number fallback: "1" sets trVertical, while "2" fails because there are only two
        // members.
        if (!core::tryStrToInt(trim(value), number) || number < 0 ||
            static_cast<std::size_t>(number) >= p->EnumType->Names.size())
            return false;
        ordinal = number;
    }
    p->SetOrd(instance, ordinal);
    return true;
}

std::string GetSetProp(TObject* instance, std::string_view name, bool brackets)
{
    const TPropInfo* p = GetPropInfo(instance, name);
    if (!p || p->Kind != tkSet || !p->GetOrd) return {};
    // The int32 from GetOrd is read back as the uint32 bit mask that toOrd produced.
    return SetToString(*p->EnumType, static_cast<std::uint32_t>(p->GetOrd(instance)), brackets);
}

bool SetSetProp(TObject* instance, std::string_view name, std::string_view value)
{
    const TPropInfo* p = GetPropInfo(instance, name);
    if (!p || p->Kind != tkSet || !p->SetOrd) return false;
    std::uint32_t bits = 0;
    if (!StringToSet(*p->EnumType, value, bits)) return false;
    p->SetOrd(instance, static_cast<std::int32_t>(bits));
    return true;
}

std::string GetStrProp(TObject* instance, std::string_view name)
{
    const TPropInfo* p = GetPropInfo(instance, name);
    if (!p) return {};
    if (p->Kind == tkLString && p->GetStr) return p->GetStr(instance);
    // A wide property is converted to UTF-8 text; an ANSI one is returned unchanged.
    if (p->Kind == tkWString && p->GetWStr) return toUtf8(p->GetWStr(instance));
    return {};
}

bool SetStrProp(TObject* instance, std::string_view name, std::string_view value)
{
    const TPropInfo* p = GetPropInfo(instance, name);
    if (!p) return false;
    if (p->Kind == tkLString && p->SetStr) {
        p->SetStr(instance, std::string(value));
        return true;
    }
    if (p->Kind == tkWString && p->SetWStr) {
        p->SetWStr(instance, toWide(value));
        return true;
    }
    return false;
}

std::wstring GetWideStrProp(TObject* instance, std::string_view name)
{
    const TPropInfo* p = GetPropInfo(instance, name);
    if (!p) return {};
    if (p->Kind == tkWString && p->GetWStr) return p->GetWStr(instance);
    if (p->Kind == tkLString && p->GetStr) return toWide(p->GetStr(instance));
    return {};
}

bool SetWideStrProp(TObject* instance, std::string_view name, std::wstring_view value)
{
    const TPropInfo* p = GetPropInfo(instance, name);
    if (!p) return false;
    if (p->Kind == tkWString && p->SetWStr) {
        p->SetWStr(instance, std::wstring(value));
        return true;
    }
    if (p->Kind == tkLString && p->SetStr) {
        p->SetStr(instance, toUtf8(value));
        return true;
    }
    return false;
}

TObject* GetObjectProp(TObject* instance, std::string_view name, TClass minClass)
{
    const TPropInfo* p = GetPropInfo(instance, name);
    if (!p || p->Kind != tkClass || !p->GetObj) return nullptr;
    TObject* value = p->GetObj(instance);
    // A null object is returned as null whatever minClass is; an object of another class also
    // gives null.
    if (value && minClass && !value->InheritsFrom(minClass)) return nullptr;
    return value;
}

bool SetObjectProp(TObject* instance, std::string_view name, TObject* value)
{
    const TPropInfo* p = GetPropInfo(instance, name);
    if (!p || p->Kind != tkClass || !p->SetObj) return false;
    // Null is always accepted. A non-null object must inherit from the property's class.
    if (value && p->PropClass && !value->InheritsFrom(&p->PropClass())) return false;
    p->SetObj(instance, value);
    return true;
}

bool SetMethodProp(TObject* instance, std::string_view name, const std::any& handler)
{
    const TPropInfo* p = GetPropInfo(instance, name);
    if (!p || p->Kind != tkMethod || !p->SetMethod) return false;
    // False here means the any held a different std::function type.
    return p->SetMethod(instance, handler);
}

std::string GetPropValue(TObject* instance, std::string_view name)
{
    const TPropInfo* p = GetPropInfo(instance, name);
    if (!p) return {};
    switch (p->Kind) {
    case tkInteger:
        // Identifiers are not used when reading, so an integer set by identifier reads back as
        // digits.
        return p->GetOrd ? std::to_string(p->GetOrd(instance)) : std::string();
    case tkEnumeration:
        // These helpers repeat the lookup by name.
        return GetEnumProp(instance, name);
    case tkSet:
        return GetSetProp(instance, name);
    case tkLString:
    case tkWString:
        return GetStrProp(instance, name);
    case tkClass: {
        TObject* value = p->GetObj ? p->GetObj(instance) : nullptr;
        // An object that is not a TComponent reads as empty text, the same as no object.
        auto* component = dynamic_cast<TComponent*>(value);
        return component ? component->Name() : std::string();
    }
    default:
        return {};
    }
}

bool SetPropValue(TObject* instance, std::string_view name, std::string_view value)
{
    const TPropInfo* p = GetPropInfo(instance, name);
    if (!p) return false;
    switch (p->Kind) {
    case tkInteger: {
        std::int32_t number = 0;
        // A read-only integer fails before its text is parsed.
        if (!p->SetOrd || !IdentToInt(p->Idents, value, number)) return false;
        p->SetOrd(instance, number);
        return true;
    }
    case tkEnumeration:
        return SetEnumProp(instance, name, value);
    case tkSet:
        return SetSetProp(instance, name, value);
    case tkLString:
    case tkWString:
        return SetStrProp(instance, name, value);
    // Class and event properties cannot be set from text.
    default:
        return false;
    }
}

bool SetPropValue(TObject* instance, std::string_view name, std::wstring_view value)
{
    const TPropInfo* p = GetPropInfo(instance, name);
    // A wide property gets the wide text directly; any other kind receives it converted to UTF-8.
    // The temporary string lives until the call returns, so the view stays valid.
    if (p && p->Kind == tkWString) return SetWideStrProp(instance, name, value);
    return SetPropValue(instance, name, std::string_view(toUtf8(value)));
}

}  // namespace toolkit
