// Messages as the toolkit routes them: TMessage, the replaceable TWndMethod, and the toolkit's
// own notification numbers (CM_ and the reflected CN_ messages) with their classic values.
#pragma once

#include <cstddef>
#include <cstring>
#include <type_traits>

#include "toolkit/windows_api.h"

namespace toolkit {

// One message on its way through a control's WindowProc. Handlers set Result.
struct TMessage {
    UINT Msg = 0;
    WPARAM WParam = 0;
    LPARAM LParam = 0;
    LRESULT Result = 0;

    WORD WParamLo() const { return LOWORD(WParam); }
    WORD WParamHi() const { return HIWORD(WParam); }
    WORD LParamLo() const { return LOWORD(LParam); }
    WORD LParamHi() const { return HIWORD(LParam); }
};

// A method pointer bound to its object, like the classic `procedure(var Message) of object`:
// it can be copied, saved, compared and called. The skin engine keeps a control's WindowProc,
// installs its own and later puts the saved one back; comparing tells whether its own is still
// the one installed. Holds no ownership: the object must outlive every copy that is called.
class TWndMethod {
public:
    TWndMethod() = default;

    template <class C>
    TWndMethod(C* object, void (C::*method)(TMessage&)) : object_(object), invoke_(&callMember<C>)
    {
        using Method = void (C::*)(TMessage&);
        static_assert(sizeof(Method) <= sizeof(storage_), "member function pointer too large");
        std::memcpy(storage_, &method, sizeof(Method));
    }

    // A plain function with a context pointer, for code that is not a class.
    TWndMethod(void* context, void (*function)(void* context, TMessage&))
        : object_(context), invoke_(&callFunction)
    {
        std::memcpy(storage_, &function, sizeof function);
    }

    void operator()(TMessage& message) const
    {
        if (invoke_) invoke_(object_, storage_, message);
    }
    explicit operator bool() const { return invoke_ != nullptr; }
    // The object the method is bound to (not owned).
    void* Data() const { return object_; }

    friend bool operator==(const TWndMethod& a, const TWndMethod& b)
    {
        return a.object_ == b.object_ && a.invoke_ == b.invoke_ &&
               std::memcmp(a.storage_, b.storage_, sizeof a.storage_) == 0;
    }

private:
    using Invoker = void (*)(void* object, const unsigned char* storage, TMessage&);

    template <class C>
    static void callMember(void* object, const unsigned char* storage, TMessage& message)
    {
        void (C::*method)(TMessage&);
        std::memcpy(&method, storage, sizeof method);
        (static_cast<C*>(object)->*method)(message);
    }
    static void callFunction(void* context, const unsigned char* storage, TMessage& message)
    {
        void (*function)(void*, TMessage&);
        std::memcpy(&function, storage, sizeof function);
        function(context, message);
    }

    void* object_ = nullptr;  // not owned
    Invoker invoke_ = nullptr;
    // Read and written only through memcpy, so any alignment does. Not max_align_t: MinGW gives
    // it 8 or 16 bytes depending on which header declared it first, and the class would then
    // have two layouts in one program.
    alignas(void*) unsigned char storage_[4 * sizeof(void*)] = {};
};

// The toolkit's own notifications. They travel through WindowProc like any message, so a
// replaced WindowProc sees them; the numbers are the classic ones other code relies on.
constexpr UINT CM_BASE = 0xB000;
constexpr UINT CM_ACTIVATE = CM_BASE + 0;
constexpr UINT CM_DEACTIVATE = CM_BASE + 1;
constexpr UINT CM_GOTFOCUS = CM_BASE + 2;
constexpr UINT CM_LOSTFOCUS = CM_BASE + 3;
constexpr UINT CM_CANCELMODE = CM_BASE + 4;
constexpr UINT CM_DIALOGKEY = CM_BASE + 5;
constexpr UINT CM_DIALOGCHAR = CM_BASE + 6;
constexpr UINT CM_FOCUSCHANGED = CM_BASE + 7;
constexpr UINT CM_PARENTFONTCHANGED = CM_BASE + 8;
constexpr UINT CM_PARENTCOLORCHANGED = CM_BASE + 9;
constexpr UINT CM_HITTEST = CM_BASE + 10;
constexpr UINT CM_VISIBLECHANGED = CM_BASE + 11;
constexpr UINT CM_ENABLEDCHANGED = CM_BASE + 12;
constexpr UINT CM_COLORCHANGED = CM_BASE + 13;
constexpr UINT CM_FONTCHANGED = CM_BASE + 14;
constexpr UINT CM_CURSORCHANGED = CM_BASE + 15;
constexpr UINT CM_TEXTCHANGED = CM_BASE + 18;
constexpr UINT CM_MOUSEENTER = CM_BASE + 19;
constexpr UINT CM_MOUSELEAVE = CM_BASE + 20;
constexpr UINT CM_MENUCHANGED = CM_BASE + 21;
constexpr UINT CM_BUTTONPRESSED = CM_BASE + 24;
constexpr UINT CM_SHOWINGCHANGED = CM_BASE + 25;
constexpr UINT CM_ENTER = CM_BASE + 26;
constexpr UINT CM_EXIT = CM_BASE + 27;
constexpr UINT CM_ICONCHANGED = CM_BASE + 29;
constexpr UINT CM_WANTSPECIALKEY = CM_BASE + 30;
constexpr UINT CM_RELEASE = CM_BASE + 33;
constexpr UINT CM_SHOWHINTCHANGED = CM_BASE + 34;
constexpr UINT CM_PARENTSHOWHINTCHANGED = CM_BASE + 35;
constexpr UINT CM_TABSTOPCHANGED = CM_BASE + 40;
constexpr UINT CM_CONTROLLISTCHANGE = CM_BASE + 44;
constexpr UINT CM_CHILDKEY = CM_BASE + 46;
constexpr UINT CM_HINTSHOW = CM_BASE + 48;
constexpr UINT CM_RECREATEWND = CM_BASE + 51;
constexpr UINT CM_BIDIMODECHANGED = CM_BASE + 60;
constexpr UINT CM_PARENTBIDIMODECHANGED = CM_BASE + 61;

// A notification a parent received from a child control comes back to that child as
// CN_BASE + the message, so that the control handles its own notifications.
constexpr UINT CN_BASE = 0xBC00;
constexpr UINT CN_CHARTOITEM = CN_BASE + WM_CHARTOITEM;
constexpr UINT CN_COMMAND = CN_BASE + WM_COMMAND;
constexpr UINT CN_COMPAREITEM = CN_BASE + WM_COMPAREITEM;
constexpr UINT CN_CTLCOLORBTN = CN_BASE + WM_CTLCOLORBTN;
constexpr UINT CN_CTLCOLORDLG = CN_BASE + WM_CTLCOLORDLG;
constexpr UINT CN_CTLCOLOREDIT = CN_BASE + WM_CTLCOLOREDIT;
constexpr UINT CN_CTLCOLORLISTBOX = CN_BASE + WM_CTLCOLORLISTBOX;
constexpr UINT CN_CTLCOLORMSGBOX = CN_BASE + WM_CTLCOLORMSGBOX;
constexpr UINT CN_CTLCOLORSCROLLBAR = CN_BASE + WM_CTLCOLORSCROLLBAR;
constexpr UINT CN_CTLCOLORSTATIC = CN_BASE + WM_CTLCOLORSTATIC;
constexpr UINT CN_DELETEITEM = CN_BASE + WM_DELETEITEM;
constexpr UINT CN_DRAWITEM = CN_BASE + WM_DRAWITEM;
constexpr UINT CN_HSCROLL = CN_BASE + WM_HSCROLL;
constexpr UINT CN_MEASUREITEM = CN_BASE + WM_MEASUREITEM;
constexpr UINT CN_PARENTNOTIFY = CN_BASE + WM_PARENTNOTIFY;
constexpr UINT CN_VKEYTOITEM = CN_BASE + WM_VKEYTOITEM;
constexpr UINT CN_VSCROLL = CN_BASE + WM_VSCROLL;
constexpr UINT CN_KEYDOWN = CN_BASE + WM_KEYDOWN;
constexpr UINT CN_KEYUP = CN_BASE + WM_KEYUP;
constexpr UINT CN_CHAR = CN_BASE + WM_CHAR;
constexpr UINT CN_SYSKEYDOWN = CN_BASE + WM_SYSKEYDOWN;
constexpr UINT CN_SYSCHAR = CN_BASE + WM_SYSCHAR;
constexpr UINT CN_NOTIFY = CN_BASE + WM_NOTIFY;

}  // namespace toolkit
