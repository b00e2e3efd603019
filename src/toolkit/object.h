// TObject and the run-time type information every toolkit class carries: its TClassInfo (name,
// parent class, published properties, published fields and methods, factory), the class
// registry (RegisterClass, FindClass, GetClass), and TSet, the toolkit's set type.
//
// A class declares itself with TOOLKIT_CLASS(Name) and defines Name::StaticClass() in its .cpp,
// returning one static TClassInfo whose Parent is the base class's. ClassName() is the name the
// class was given there; it is also the Win32 window class name of windowed controls, so a
// subclass may carry another library's class name (a TButton subclass named "TRzButton").
#pragma once

#include <any>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "toolkit/messages.h"

namespace toolkit {

class TObject;
class TComponent;
struct TClassInfo;

using TClass = const TClassInfo*;

// The event most components fire: "something happened to Sender".
using TNotifyEvent = std::function<void(TObject* Sender)>;

// A set of up to 32 members of the enumeration E (members numbered from 0), held as bits.
template <class E>
class TSet {
public:
    constexpr TSet() = default;
    constexpr TSet(std::initializer_list<E> members)
    {
        for (E e : members) Include(e);
    }
    static constexpr TSet FromBits(std::uint32_t bits)
    {
        TSet s;
        s.bits_ = bits;
        return s;
    }
    constexpr std::uint32_t Bits() const { return bits_; }
    constexpr bool Contains(E e) const { return (bits_ & bit(e)) != 0; }
    constexpr bool Empty() const { return bits_ == 0; }
    constexpr TSet& Include(E e)
    {
        bits_ |= bit(e);
        return *this;
    }
    constexpr TSet& Exclude(E e)
    {
        bits_ &= ~bit(e);
        return *this;
    }
    constexpr TSet& operator+=(TSet o)
    {
        bits_ |= o.bits_;
        return *this;
    }
    constexpr TSet& operator-=(TSet o)
    {
        bits_ &= ~o.bits_;
        return *this;
    }
    friend constexpr TSet operator+(TSet a, TSet b) { return FromBits(a.bits_ | b.bits_); }
    friend constexpr TSet operator-(TSet a, TSet b) { return FromBits(a.bits_ & ~b.bits_); }
    friend constexpr TSet operator*(TSet a, TSet b) { return FromBits(a.bits_ & b.bits_); }
    friend constexpr bool operator==(TSet a, TSet b) { return a.bits_ == b.bits_; }

private:
    static constexpr std::uint32_t bit(E e) { return std::uint32_t{1} << static_cast<unsigned>(e); }
    std::uint32_t bits_ = 0;
};

template <class T>
struct IsTSet : std::false_type {};
template <class E>
struct IsTSet<TSet<E>> : std::true_type {};

// The kinds of published properties.
enum TTypeKind {
    tkUnknown,
    tkInteger,      // 32-bit signed; may accept identifiers through an ident map (clRed, crHandPoint)
    tkEnumeration,  // an ordinal with member names; Boolean is one, with the names False and True
    tkSet,          // up to 32 members of an enumeration, as bits
    tkLString,      // 8-bit text (std::string; the program's own text is UTF-8)
    tkWString,      // UTF-16 text (std::wstring)
    tkClass,        // an object reference (a sub-object such as Font, or a linked component)
    tkMethod,       // an event handler
};

// An enumeration type: its name and its members' names in ordinal order (from 0).
struct TEnumInfo {
    const char* Name = "";
    std::span<const char* const> Names;
};

// Identifiers an integer property accepts in its text form, e.g. colour and cursor names.
struct TIdentMapEntry {
    std::int32_t Value;
    const char* Name;
};
using TIdentMap = std::span<const TIdentMapEntry>;

// One published property. Only the accessor pair that matches Kind is set; a property without
// a setter is read-only. Build entries with the Prop* templates of typinfo.h.
struct TPropInfo {
    const char* Name = "";
    TTypeKind Kind = tkUnknown;
    const TEnumInfo* EnumType = nullptr;  // enumeration: its type; set: the type of its members
    const TIdentMap* Idents = nullptr;    // integer: identifiers the text form accepts
    const TClassInfo& (*PropClass)() = nullptr;  // class: the least class a value must be
    std::int32_t (*GetOrd)(TObject*) = nullptr;
    void (*SetOrd)(TObject*, std::int32_t) = nullptr;
    std::string (*GetStr)(TObject*) = nullptr;
    void (*SetStr)(TObject*, const std::string&) = nullptr;
    std::wstring (*GetWStr)(TObject*) = nullptr;
    void (*SetWStr)(TObject*, const std::wstring&) = nullptr;
    TObject* (*GetObj)(TObject*) = nullptr;
    void (*SetObj)(TObject*, TObject*) = nullptr;
    // Method kind: takes a std::any holding the event's exact std::function type (an empty
    // any clears the event); false when the handler has another signature.
    bool (*SetMethod)(TObject*, const std::any&) = nullptr;
    bool (*MethodAssigned)(TObject*) = nullptr;
};

// A published method: a handler a stored layout may name (OnClick = Button1Click). Bind
// returns a std::any holding the std::function that calls the method on `instance`.
struct TMethodInfo {
    const char* Name = "";
    std::any (*Bind)(TObject* instance) = nullptr;
};

// A published field: a member of a form class that a stored layout fills with the component
// of the same name. Assign returns false (and leaves the field) when `value` is not of the
// field's class.
struct TFieldInfo {
    const char* Name = "";
    bool (*Assign)(TObject* self, TObject* value) = nullptr;
};

// Everything the toolkit knows about a class at run time. One static instance per class,
// built in its StaticClass() like this:
//     static const TClassInfo info = TClassInfo("TButton", &TButtonControl::StaticClass())
//                                        .WithProps(props).WithFactory<TButton>();
struct TClassInfo {
    TClassInfo(const char* name, TClass parent) : Name(name), Parent(parent) {}
    TClassInfo WithProps(std::span<const TPropInfo> props) const
    {
        TClassInfo c = *this;
        c.Props = props;
        return c;
    }
    TClassInfo WithMethods(std::span<const TMethodInfo> methods) const
    {
        TClassInfo c = *this;
        c.Methods = methods;
        return c;
    }
    TClassInfo WithFields(std::span<const TFieldInfo> fields) const
    {
        TClassInfo c = *this;
        c.Fields = fields;
        return c;
    }
    template <class T>
    TClassInfo WithFactory() const
    {
        TClassInfo c = *this;
        c.Create = [](TComponent* owner) -> TComponent* { return new T(owner); };
        return c;
    }

    const char* Name = "";
    TClass Parent = nullptr;
    // This class's own published properties, methods and fields; the parent's come from Parent.
    std::span<const TPropInfo> Props;
    std::span<const TMethodInfo> Methods;
    std::span<const TFieldInfo> Fields;
    // Creates an instance owned by `owner` (null: the caller owns it). Null for classes that
    // cannot be created by name (abstract classes, non-components).
    TComponent* (*Create)(TComponent* owner) = nullptr;

    bool InheritsFrom(TClass other) const;
    // This class or the nearest ancestor that can create instances; null if none can.
    TComponent* CreateInstance(TComponent* owner) const;
};

#define TOOLKIT_CLASS(Self)                                                                  \
public:                                                                                      \
    static const ::toolkit::TClassInfo& StaticClass();                                       \
    const ::toolkit::TClassInfo* ClassType() const override { return &Self::StaticClass(); } \
                                                                                             \
private:

// The root of every toolkit class.
//
// Lifetime: a TObject is freed with Free(), which runs BeforeDestruction while the whole object
// is still alive and then deletes it. Components depend on this (an owner frees what it owns
// before any of its own destructors run); use TOwned<T> to hold an owner-less component.
class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;

    static const TClassInfo& StaticClass();
    virtual const TClassInfo* ClassType() const { return &StaticClass(); }
    std::string ClassName() const;
    bool InheritsFrom(TClass cls) const;
    template <class T>
    bool Is() const
    {
        return InheritsFrom(&T::StaticClass());
    }

    // BeforeDestruction, then delete. Never call twice.
    void Free();

    // Message dispatch by number. A class handling messages overrides Dispatch with a switch
    // over the messages it handles and passes the rest to its base class's Dispatch (which is
    // also what a handler calls to get the inherited behaviour); what no class handles reaches
    // DefaultHandler.
    virtual void Dispatch(TMessage& message);
    virtual void DefaultHandler(TMessage& message);

protected:
    // Runs while the whole object is alive, before any destructor; overrides call the base
    // version last.
    virtual void BeforeDestruction() {}
};

// Frees `object` (if not null) and sets the pointer to null first.
template <class T>
void FreeAndNil(T*& object)
{
    T* o = object;
    object = nullptr;
    if (o) o->Free();
}

struct TFree {
    void operator()(TObject* object) const
    {
        if (object) object->Free();
    }
};
// Ownership of a TObject that has no owner component (a top-level form, a stream).
template <class T>
using TOwned = std::unique_ptr<T, TFree>;

// The class registry: classes a stored layout may name. Names compare ignoring case.
void RegisterClass(TClass cls);
void RegisterClasses(std::initializer_list<TClass> classes);
void UnRegisterClass(TClass cls);
// The registered class of that name, or null.
TClass GetClass(std::string_view name);
// The registered class of that name; throws EClassNotFound "Class TFoo not found".
TClass FindClass(std::string_view name);

}  // namespace toolkit
