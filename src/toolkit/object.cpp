// TObject, class information and the class registry.
#include "toolkit/object.h"

#include <algorithm>
#include <vector>

#include "toolkit/exceptions.h"
#include "toolkit/standard_classes.h"
#include "toolkit/text.h"

namespace toolkit {

// Walks the Parent chain starting at this class, so a class inherits from itself; a null other
// never matches and gives false.
bool TClassInfo::InheritsFrom(TClass other) const
{
    for (TClass c = this; c; c = c->Parent)
        if (c == other) return true;
    return false;
}

TComponent* TClassInfo::CreateInstance(TComponent* owner) const
{
    // Only this class's own Create is checked here; a null Create throws EClassNotFound naming the
    // class.
    if (!Create) throw EClassNotFound(std::string("Class ") + Name + " cannot be created by name");
    return Create(owner);
}

const TClassInfo& TObject::StaticClass()
{
    static const TClassInfo info = TClassInfo("TObject", nullptr);
    return info;
}

std::string TObject::ClassName() const { return ClassType()->Name; }

bool TObject::InheritsFrom(TClass cls) const { return cls && ClassType()->InheritsFrom(cls); }

void TObject::Free()
{
    // BeforeDestruction runs while every derived part is still alive; only then does delete start
    // the destructors.
    BeforeDestruction();
    delete this;
}

void TObject::Dispatch(TMessage& message) { DefaultHandler(message); }

void TObject::DefaultHandler(TMessage&) {}

namespace {

std::vector<TClass>& registry()
{
    // Never freed, so RegisterClass, UnRegisterClass and GetClass still work while static objects
    // are being destroyed.
    static auto* classes = new std::vector<TClass>;  // never destroyed: used until the very end
    return *classes;
}

}  // namespace

void RegisterClass(TClass cls)
{
    if (!cls) return;
    auto& classes = registry();
    // A name registered again by another class replaces the first: the last registration of a
    // name wins, so a test may stand in for a class under the same name.
    auto same = std::find_if(classes.begin(), classes.end(), [cls](TClass c) { return sameText(c->Name, cls->Name); });
    // Registering TFoo and then another class named "tfoo" leaves one entry, the second class, in
    // the first one's slot.
    if (same != classes.end())
        *same = cls;
    else
        classes.push_back(cls);
}

void RegisterClasses(std::initializer_list<TClass> classes)
{
    for (TClass c : classes) RegisterClass(c);
}

void UnRegisterClass(TClass cls)
{
    auto& classes = registry();
    // Removes by pointer, not by name, so a class that a same-named registration replaced is not
    // found here and nothing is removed.
    classes.erase(std::remove(classes.begin(), classes.end(), cls), classes.end());
}

TClass GetClass(std::string_view name)
{
    RegisterStandardClasses();
    for (TClass c : registry())
        if (sameText(c->Name, name)) return c;
    return nullptr;
}

TClass FindClass(std::string_view name)
{
    TClass c = GetClass(name);
    if (!c) throw EClassNotFound("Class " + std::string(name) + " not found");
    return c;
}

void Abort() { throw EAbort(); }

void RaiseLastOSError(const char* what)
{
    // Read before any other call, since FormatMessageW and the string work below may overwrite the
    // thread's last error.
    DWORD code = GetLastError();
    wchar_t* buffer = nullptr;
    DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                      FORMAT_MESSAGE_IGNORE_INSERTS,
                                  nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    // FormatMessageW returns 0 on failure, which leaves buffer unset, so the fallback text is
    // used.
    std::wstring reason = length ? std::wstring(buffer, length) : L"unknown error";
    if (buffer) LocalFree(buffer);
    // System messages end in CR LF; trimming keeps the code in parentheses on the same line, e.g.
    // "Open: Access is denied. (5)".
    while (!reason.empty() && (reason.back() == L'\n' || reason.back() == L'\r' || reason.back() == L' '))
        reason.pop_back();
    std::string message = std::string(what) + ": " + toUtf8(reason) + " (" + std::to_string(code) + ")";
    // These three codes throw EOutOfResources so callers can tell resource exhaustion apart; all
    // other codes throw a plain Exception.
    if (code == ERROR_NOT_ENOUGH_MEMORY || code == ERROR_OUTOFMEMORY || code == ERROR_NO_SYSTEM_RESOURCES)
        throw EOutOfResources(message);
    throw Exception(message);
}

}  // namespace toolkit
