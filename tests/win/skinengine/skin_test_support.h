// Shared pieces of the skin engine tests: the test form read from its stored layout (with the
// default skin in its skin component), a fixture that starts every test like a program that has
// just started, and helpers that find a window's skinning object, wait for it, and drive the
// caption with real non-client mouse messages.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "skinengine/controls/skin_control.h"
#include "skinengine/skin_data.h"
#include "skinengine/skin_manage.h"
#include "skinengine/ver_oruz_form.h"
#include "toolkit/forms.h"
#include "toolkit/menus.h"

namespace skintest {

// The form of the stored layout TSKINTESTFORM: 420 x 300 at (120, 90) with SkinData1, the skin
// component of the program's main window (Active, the default skin in SkinStream).
class TSkinTestForm : public toolkit::TForm {
    TOOLKIT_CLASS(TSkinTestForm)
public:
    explicit TSkinTestForm(toolkit::TComponent* owner);
    skinengine::TSkinData* SkinData1 = nullptr;  // the layout fills it
};

void RegisterTestClasses();

// Every test begins without a tracker, as a program does; the first skin component loaded makes
// one. Windows a test made are gone by its end.
class SkinTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

toolkit::TOwned<TSkinTestForm> makeForm();

// A test form, shown and skinned, to put controls on and map them: the fixture of the control
// tests. `prepareSkin` may change the form's skin before the form is skinned.
class SkinnedFormTest : public SkinTest {
protected:
    void SetUp() override;
    void TearDown() override;
    virtual void prepareSkin(TSkinTestForm&) {}

    // A control of class T on the form (or `parent`), at (10, 10) in `addSize`.
    template <class T>
    T* add(toolkit::TWinControl* parent = nullptr)
    {
        auto* control = new T(form.get());
        control->SetParent(parent ? parent : form.get());
        control->SetBounds(10, 10, addSize.cx, addSize.cy);
        return control;
    }
    // The control's skinned object in the window object's list, or null.
    skinengine::TSkinControl* skinOf(toolkit::TControl* control) const;
    // The class name of the control's skinned object, "" for none.
    std::string skinned(toolkit::TControl* control) const;
    // The window object maps the control; then its skinned object's class name, "" for none.
    std::string mapped(toolkit::TControl* control);
    // A skin object of class Skin attached straight to the control (through its WindowProc) or
    // to a bare window (through its window procedure), with the form's skin and window object.
    template <class Skin>
    Skin* attach(toolkit::TControl* control, bool changeColor = false)
    {
        auto* s = new Skin(control);
        s->SkinInit(object, skin, object->ControlCanvas.get(), changeColor);
        return s;
    }
    template <class Skin>
    Skin* attachHandle(HWND window)
    {
        auto* s = new Skin(nullptr);
        s->SkinInitHandle(window, skin, object->ControlCanvas.get(), object);
        return s;
    }
    // The whole window as it shows after a full repaint.
    core::Bitmap painted(HWND window);

    toolkit::TOwned<TSkinTestForm> form;
    skinengine::TVerOruzForm* object = nullptr;
    skinengine::TSkinData* skin = nullptr;  // the form's skin component
    SIZE addSize{80, 24};
};

// A plain form (no skin component of its own) at the given place.
toolkit::TOwned<toolkit::TForm> makePlainForm(int left, int top, int width, int height,
                                              toolkit::TFormBorderStyle style = toolkit::bsSizeable);

// A main menu for a test form, set as its Menu: File (Open Ctrl+O, a line, Checked, Exit), Edit
// (disabled, with Undo), View (Zoom with a submenu, Status) and Help (a command without a
// drop-down). Every item logs its caption in `clicks` when clicked.
struct TestMenu {
    toolkit::TMainMenu* menu = nullptr;
    toolkit::TMenuItem *file, *open, *line, *checked, *exit, *edit, *undo, *view, *zoom, *zoomIn, *status, *help;
    std::vector<std::wstring> clicks;

    explicit TestMenu(toolkit::TCustomForm* form);
    // A new item of the form under `parent`.
    toolkit::TMenuItem* add(toolkit::TMenuItem* parent, const wchar_t* caption);

private:
    toolkit::TCustomForm* form_;
};

// The window's skinning object in the tracker's list, or null.
skinengine::TVerOruzForm* skinObject(HWND window);
// How many objects in the tracker's list belong to the window.
int objectCount(HWND window);
// Pumps until the window's object is active (State 1); null on timeout.
skinengine::TVerOruzForm* waitSkinned(HWND window, DWORD timeoutMs = 3000);
// Shows the form and waits until it is skinned.
skinengine::TVerOruzForm* showSkinned(toolkit::TCustomForm* form);

// A point in window coordinates on the screen.
POINT toScreen(HWND window, POINT windowPoint);
LPARAM screenParam(HWND window, POINT windowPoint);
// The hit-test answer at a point in window coordinates.
LRESULT hitTest(HWND window, POINT windowPoint);
// A real left click (SendInput) at a point on the screen, the cursor moved there first.
void clickScreen(POINT screen);
// A left click at a point in window coordinates, as the system delivers one on the non-client
// area: WM_NCLBUTTONDOWN and WM_NCLBUTTONUP with the hit-test code, through the queue.
void clickNonClient(HWND window, POINT windowPoint);
// The centre of the caption button of that action, visible; {-1, -1} when there is none.
POINT buttonCentre(skinengine::TVerOruzForm* object, int action);
skinengine::TWinSysButton* buttonOf(skinengine::TVerOruzForm* object, int action, bool visibleOnly = true);

// Runs `check` from a timer while a modal loop (a menu, a message box) runs inside `modal`; the
// check returns true when it is done (it closes the modal loop itself).
void duringModalLoop(const std::function<void()>& modal, const std::function<bool()>& check, DWORD timeoutMs = 4000);

// Top-level visible windows of this thread with that class name.
HWND findThreadWindow(const wchar_t* className);

}  // namespace skintest
