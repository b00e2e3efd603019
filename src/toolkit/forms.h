// Forms: TCustomForm and TForm, the top-level windows of the program.
//
// A form starts hidden; Show or Visible shows it, placed as Position says, and ShowModal runs
// a nested message loop until ModalResult is set or the form closes, with the program's other
// windows disabled meanwhile. Close asks CloseQuery and OnClose, then hides the form (or frees
// it, or ends the program when it is the main form). A form class with a stored layout reads it
// in its constructor with ReadLayout() (resource named like the class), which also fires
// OnCreate. Forms are owned like any component: a dialog created with a form as owner is freed
// with it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "toolkit/controls.h"

namespace toolkit {

class TMenu;

enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum TBorderIcon { biSystemMenu, biMinimize, biMaximize, biHelp };
using TBorderIcons = TSet<TBorderIcon>;
enum TPosition {
    poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter, poDesktopCenter,
    poMainFormCenter, poOwnerFormCenter
};
enum TWindowState { wsNormal, wsMinimized, wsMaximized };
enum TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
enum TFormStateItem { fsCreating, fsVisible, fsShowing, fsModal, fsCreatedMDIChild, fsActivated };
using TFormState = TSet<TFormStateItem>;
enum TCloseAction { caNone, caHide, caFree, caMinimize };
extern const TEnumInfo FormBorderStyleInfo;
extern const TEnumInfo BorderIconInfo;
extern const TEnumInfo PositionInfo;
extern const TEnumInfo WindowStateInfo;
extern const TEnumInfo FormStyleInfo;

using TModalResult = int;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = IDOK;
constexpr TModalResult mrCancel = IDCANCEL;
constexpr TModalResult mrAbort = IDABORT;
constexpr TModalResult mrRetry = IDRETRY;
constexpr TModalResult mrIgnore = IDIGNORE;
constexpr TModalResult mrYes = IDYES;
constexpr TModalResult mrNo = IDNO;
constexpr TModalResult mrAll = mrNo + 1;
constexpr TModalResult mrNoToAll = mrAll + 1;
constexpr TModalResult mrYesToAll = mrNoToAll + 1;

using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;

class TCustomForm : public TWinControl {
    TOOLKIT_CLASS(TCustomForm)
public:
    // An empty form (the classic CreateNew): no layout is read.
    explicit TCustomForm(TComponent* owner);

    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle value);
    TBorderIcons BorderIcons() const { return FBorderIcons; }
    void SetBorderIcons(TBorderIcons value);
    TPosition Position() const { return FPosition; }
    void SetPosition(TPosition value) { FPosition = value; }
    TWindowState WindowState() const { return FWindowState; }
    void SetWindowState(TWindowState value);
    TFormStyle FormStyle() const { return FFormStyle; }
    void SetFormStyle(TFormStyle value);
    TFormState FormState() const { return FFormState; }
    // Scroll bars appear when controls reach beyond the client area (checked when the form
    // is made, resized, loaded, or the switch changes).
    bool AutoScroll() const { return FAutoScroll; }
    void SetAutoScroll(bool value);
    bool KeyPreview() const { return FKeyPreview; }
    void SetKeyPreview(bool value) { FKeyPreview = value; }
    // The menu bar (not owned); setting it sends CM_MENUCHANGED.
    TMenu* Menu() const { return FMenu; }
    void SetMenu(TMenu* value);
    TWinControl* ActiveControl() const { return FActiveControl; }
    void SetActiveControl(TWinControl* control);
    bool Active() const { return FActive; }
    int PixelsPerInch() const { return FPixelsPerInch; }
    void SetPixelsPerInch(int value) { FPixelsPerInch = value; }
    bool Scaled() const { return FScaled; }
    void SetScaled(bool value) { FScaled = value; }
    bool OldCreateOrder() const { return FOldCreateOrder; }
    void SetOldCreateOrder(bool value) { FOldCreateOrder = value; }
    TCanvas* Canvas() { return FCanvas.get(); }

    TModalResult ModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult value) { FModalResult = value; }
    // Throws EInvalidOperation "Cannot make a visible window modal" when already visible.
    virtual TModalResult ShowModal();
    void Close();
    // Frees the form once the messages already queued for it are handled (posts CM_RELEASE).
    void Release();
    virtual bool CloseQuery();
    // Focus bookkeeping: a control of this form receives the focus. False when the change
    // was refused (the control is not on this form).
    bool SetFocusedControl(TWinControl* control);
    void DefocusControl(TWinControl* control, bool removing);
    void FocusControl(TWinControl* control);

    // Reads the layout stored for this form's class and its ancestors down from TForm (RCDATA
    // resources named like the classes), then fires OnCreate. Throws EResNotFound when none of
    // the classes has one.
    void ReadLayout();

    void Dispatch(TMessage& message) override;
    void DefineProperties(TFiler& filer) override;

    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TNotifyEvent OnPaint;
    TCloseEvent OnClose;
    TCloseQueryEvent OnCloseQuery;

protected:
    ~TCustomForm() override;
    void BeforeDestruction() override;
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void PaintWindow(HDC dc) override;
    void UpdateShowing() override;
    void Notification(TComponent* component, TOperation operation) override;
    void Loaded() override;
    bool HasMenu() const override;
    virtual void Paint();
    virtual void DoCreate();
    virtual void DoClose(TCloseAction& action);
    virtual void DoShow();
    virtual void DoHide();
    virtual void Activate();
    virtual void Deactivate();
    void CloseModal();

private:
    void setActive(bool value);
    void setWindowFocus();
    void placeOnScreen();
    void updateScrollRange();
    void scrollBar(int bar, WPARAM request);

    TFormBorderStyle FBorderStyle = bsSizeable;
    TBorderIcons FBorderIcons{biSystemMenu, biMinimize, biMaximize};
    TPosition FPosition = poDesigned;
    TWindowState FWindowState = wsNormal;
    TFormStyle FFormStyle = fsNormal;
    TFormState FFormState;
    bool FAutoScroll = false;
    bool FKeyPreview = false;
    TMenu* FMenu = nullptr;                  // not owned
    TWinControl* FActiveControl = nullptr;   // not owned
    TWinControl* FFocusedControl = nullptr;  // not owned
    bool FActive = false;
    int FPixelsPerInch = 96;
    bool FScaled = true;
    bool FOldCreateOrder = false;
    TModalResult FModalResult = mrNone;
    POINT FScrollPos{0, 0};
    bool FUpdatingScroll = false;
    std::unique_ptr<TControlCanvas> FCanvas;
};

class TForm : public TCustomForm {
    TOOLKIT_CLASS(TForm)
public:
    explicit TForm(TComponent* owner) : TCustomForm(owner) {}
};

// The form a control sits on (the control itself when it is a form); null if none.
TCustomForm* GetParentForm(TControl* control);

}  // namespace toolkit
