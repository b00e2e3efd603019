// TApplication and TScreen: the program's message loop, its default error display and its
// hidden "TApplication" window; the list of forms, cursors and system fonts.
//
// Both exist for the whole program as the globals Application and Screen. The message loop
// routes keys through the controls first (CN_KEYDOWN, CM_DIALOGKEY, CM_DIALOGCHAR) and never
// lets an exception out: HandleException shows it (OnException when set, else a message box
// with the exception's text) and the loop goes on.
#pragma once

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/forms.h"

namespace toolkit {

using TExceptionEvent = std::function<void(TObject* Sender, const std::exception& E)>;
using TMessageEvent = std::function<void(MSG& Msg, bool& Handled)>;
using TIdleEvent = std::function<void(TObject* Sender, bool& Done)>;

class TApplication : public TComponent {
    TOOLKIT_CLASS(TApplication)
public:
    explicit TApplication(TComponent* owner);

    // Registers the common control classes and makes the hidden window.
    void Initialize();
    // Creates a form owned by the application; the first one becomes MainForm. `reference`
    // points to the form while its constructor is still running.
    template <class T>
    void CreateForm(T*& reference)
    {
        reference = nullptr;
        T* form = new T(this);
        reference = form;
        formCreated(form);
    }
    void CreateForm(TClass formClass, TCustomForm** reference);
    // Shows the main form and handles messages until the program is told to end.
    void Run();
    void Terminate();
    bool Terminated() const { return FTerminated; }
    // Handles every waiting message, then returns.
    void ProcessMessages();
    // Handles one message, or waits for one when there is none.
    void HandleMessage();

    // Shows the exception being handled; call it inside a catch block.
    void HandleException(TObject* sender);
    // The default error display: a message box with the text, the title as caption.
    void ShowException(const std::exception& e);
    int MessageBox(const std::wstring& text, const std::wstring& caption, UINT flags = MB_OK);

    HWND Handle();
    const std::wstring& Title() const { return FTitle; }
    void SetTitle(const std::wstring& value);
    TCustomForm* MainForm() const { return FMainForm; }
    bool ShowMainForm() const { return FShowMainForm; }
    void SetShowMainForm(bool value) { FShowMainForm = value; }
    std::string ExeName() const;

    int HintPause() const { return FHintPause; }
    void SetHintPause(int value) { FHintPause = value; }
    int HintHidePause() const { return FHintHidePause; }
    void SetHintHidePause(int value) { FHintHidePause = value; }
    int HintShortPause() const { return FHintShortPause; }
    void SetHintShortPause(int value) { FHintShortPause = value; }
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool value) { FShowHint = value; }
    TColor HintColor() const { return FHintColor; }
    void SetHintColor(TColor value) { FHintColor = value; }

    TExceptionEvent OnException;
    TMessageEvent OnMessage;
    TIdleEvent OnIdle;

    // A form going away stops being the main form.
    void FormDestroyed(TCustomForm* form);

protected:
    ~TApplication() override;
    void BeforeDestruction() override;

private:
    friend LRESULT CALLBACK applicationWindowProc(HWND, UINT, WPARAM, LPARAM);
    void formCreated(TCustomForm* form);
    bool processMessage(MSG& msg);
    bool isKeyMsg(MSG& msg);
    void idle();

    HWND FHandle = nullptr;
    std::wstring FTitle;
    TCustomForm* FMainForm = nullptr;  // not owned (owned as a component, usually by this)
    bool FTerminated = false;
    bool FShowMainForm = true;
    int FHintPause = 500;
    int FHintHidePause = 2500;
    int FHintShortPause = 50;
    bool FShowHint = true;
    TColor FHintColor = clInfoBk;
};

class TScreen : public TComponent {
    TOOLKIT_CLASS(TScreen)
public:
    explicit TScreen(TComponent* owner);

    int FormCount() const { return static_cast<int>(FForms.size()); }
    TCustomForm* Forms(int index) const;
    TCustomForm* ActiveForm() const { return FActiveForm; }
    TWinControl* ActiveControl() const;

    // The system's menu, icon and hint fonts, read when first asked for.
    TFont* MenuFont();
    TFont* IconFont();
    TFont* HintFont();

    // The cursor for a TCursor value (crDefault: the arrow), loaded when first asked for.
    HCURSOR Cursors(TCursor cursor);
    void SetCursors(TCursor cursor, HCURSOR handle);
    // A cursor shown everywhere while not crDefault (crHourGlass during a long task).
    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor value);

    int Width() const { return GetSystemMetrics(SM_CXSCREEN); }
    int Height() const { return GetSystemMetrics(SM_CYSCREEN); }
    int PixelsPerInch() const;
    RECT WorkAreaRect() const;

    TNotifyEvent OnActiveFormChange;

    // Bookkeeping by the forms themselves.
    void AddForm(TCustomForm* form);
    void RemoveForm(TCustomForm* form);
    void SetActiveForm(TCustomForm* form);

protected:
    ~TScreen() override;

private:
    std::vector<TCustomForm*> FForms;  // not owned
    TCustomForm* FActiveForm = nullptr;
    std::unique_ptr<TFont> FMenuFont;
    std::unique_ptr<TFont> FIconFont;
    std::unique_ptr<TFont> FHintFont;
    std::map<TCursor, HCURSOR> FCursors;
    TCursor FCursor = crDefault;
};

// The program's application and screen objects; they exist from start-up to exit.
extern TApplication* Application;
extern TScreen* Screen;

}  // namespace toolkit
