// The edit family over the system EDIT class: TCustomEdit and TEdit (one line, with or without
// a border, 3-D or flat), TCustomMemo and TMemo (several lines, Lines, scroll bars).
//
// The window keeps the text; a control without a window keeps it itself (TControl). OnChange
// fires when the user or the program changes the text (EN_CHANGE, or the text set while the
// control has no window or is a memo), not while a layout is read.
#pragma once

#include <memory>
#include <string>

#include "toolkit/control_types.h"
#include "toolkit/controls.h"
#include "toolkit/string_list.h"

namespace toolkit {

enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };
enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
extern const TEnumInfo EditCharCaseInfo;
extern const TEnumInfo ScrollStyleInfo;

class TCustomEdit : public TWinControl {
    TOOLKIT_CLASS(TCustomEdit)
public:
    explicit TCustomEdit(TComponent* owner);

    // One line high for the font (with a single border only), as the classic edit sizes itself.
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value);
    bool AutoSelect() const { return FAutoSelect; }
    void SetAutoSelect(bool value) { FAutoSelect = value; }
    // bsNone: no border at all; bsSingle: a sunken 3-D edge, or a flat line when Ctl3D is off.
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle value);
    bool Ctl3D() const { return FCtl3D; }
    void SetCtl3D(bool value);
    bool ParentCtl3D() const { return FParentCtl3D; }
    void SetParentCtl3D(bool value) { FParentCtl3D = value; }
    TEditCharCase CharCase() const { return FCharCase; }
    void SetCharCase(TEditCharCase value);
    bool HideSelection() const { return FHideSelection; }
    void SetHideSelection(bool value);
    int MaxLength() const { return FMaxLength; }
    void SetMaxLength(int value);
    // The character shown for each typed one (none: L'\0').
    wchar_t PasswordChar() const { return FPasswordChar; }
    void SetPasswordChar(wchar_t value);
    // The same as text, for the published property (a layout writes PasswordChar = '*').
    std::wstring PasswordCharText() const { return FPasswordChar ? std::wstring(1, FPasswordChar) : std::wstring(); }
    void SetPasswordCharText(const std::wstring& value) { SetPasswordChar(value.empty() ? L'\0' : value[0]); }
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value);
    bool Modified();
    void SetModified(bool value);

    int SelStart();
    void SetSelStart(int value);
    int SelLength();
    void SetSelLength(int value);
    std::wstring SelText();
    void SetSelText(const std::wstring& value);
    void SelectAll();
    void ClearSelection();
    void Clear() { SetText(L""); }

    TNotifyEvent OnChange;

    void Dispatch(TMessage& message) override;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    virtual void Change();
    // AutoSize's height for the current font and border.
    void AdjustHeight();
    void DoEnter() override;

private:
    void updateHeight();

    bool FAutoSize = true;
    bool FAutoSelect = true;
    TBorderStyle FBorderStyle = bsSingle;
    bool FCtl3D = true;
    bool FParentCtl3D = true;
    TEditCharCase FCharCase = ecNormal;
    bool FHideSelection = true;
    int FMaxLength = 0;
    wchar_t FPasswordChar = L'\0';
    bool FReadOnly = false;
    bool FModified = false;
    int FSelStart = 0;
    int FSelLength = 0;
};

class TEdit : public TCustomEdit {
    TOOLKIT_CLASS(TEdit)
public:
    explicit TEdit(TComponent* owner) : TCustomEdit(owner) {}
};

class TCustomMemo : public TCustomEdit {
    TOOLKIT_CLASS(TCustomMemo)
public:
    explicit TCustomMemo(TComponent* owner);

    // The text as lines (split at CR LF, LF or CR); changing them changes the text.
    TStrings* Lines() const { return FLines.get(); }
    void SetLines(TStrings* value) { FLines->Assign(value); }
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);
    TScrollStyle ScrollBars() const { return FScrollBars; }
    void SetScrollBars(TScrollStyle value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value);
    bool WantReturns() const { return FWantReturns; }
    void SetWantReturns(bool value) { FWantReturns = value; }
    bool WantTabs() const { return FWantTabs; }
    void SetWantTabs(bool value) { FWantTabs = value; }

    void Dispatch(TMessage& message) override;

protected:
    ~TCustomMemo() override;
    void CreateParams(TCreateParams& params) override;

private:
    std::unique_ptr<TStrings> FLines;
    TAlignment FAlignment = taLeftJustify;
    TScrollStyle FScrollBars = ssNone;
    bool FWordWrap = true;
    bool FWantReturns = true;
    bool FWantTabs = false;
};

class TMemo : public TCustomMemo {
    TOOLKIT_CLASS(TMemo)
public:
    explicit TMemo(TComponent* owner) : TCustomMemo(owner) {}
};

}  // namespace toolkit
