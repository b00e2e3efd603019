// Test components of the toolkit tests: one with a published property of every kind and a
// binary stored property, a form class with published fields and methods, a windowless shape,
// a painted panel and a superclassed BUTTON, each recording what reaches it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/application.h"
#include "toolkit/bitmap.h"
#include "toolkit/controls.h"
#include "toolkit/forms.h"
#include "toolkit/string_list.h"

namespace probes {

using namespace toolkit;

enum TProbeMood { pmCalm, pmHappy, pmGrumpy };
enum TProbeFlag { pfRed, pfGreen, pfBlue };
using TProbeFlags = TSet<TProbeFlag>;

// Every published property kind, plus "Blob": binary data stored as a 32-bit count and the
// bytes (the way a skin package is stored), read through DefineProperties.
class TPropProbe : public TComponent {
    TOOLKIT_CLASS(TPropProbe)
public:
    explicit TPropProbe(TComponent* owner);

    std::int32_t Count() const { return FCount; }
    void SetCount(std::int32_t value);
    TProbeMood Mood() const { return FMood; }
    void SetMood(TProbeMood value) { FMood = value; }
    bool Active() const { return FActive; }
    void SetActive(bool value) { FActive = value; }
    TProbeFlags Flags() const { return FFlags; }
    void SetFlags(TProbeFlags value) { FFlags = value; }
    const std::string& Label() const { return FLabel; }
    void SetLabel(const std::string& value) { FLabel = value; }
    const std::wstring& Title() const { return FTitle; }
    void SetTitle(const std::wstring& value) { FTitle = value; }
    TColor Colour() const { return FColour; }
    void SetColour(TColor value) { FColour = value; }
    TFont* Font() const { return FFont.get(); }
    void SetFont(TFont* value) { FFont->Assign(value); }
    TStrings* Lines() const { return FLines.get(); }
    void SetLines(TStrings* value) { FLines->Assign(value); }
    TPicture* Picture() const { return FPicture.get(); }
    void SetPicture(TPicture* value) { FPicture->Assign(value); }
    TComponent* Buddy() const { return FBuddy; }
    void SetBuddy(TComponent* value);
    std::string Version() const { return "1.0"; }  // read-only

    TNotifyEvent OnPing;

    const std::vector<std::uint8_t>& Blob() const { return FBlob; }
    void DefineProperties(TFiler& filer) override;
    void Loaded() override;

    // What the reader showed this probe: the loading state while properties were set, and the
    // tree as Loaded found it.
    bool LoadingWhileSet = false;
    int LoadedCalls = 0;
    int OwnerComponentsAtLoaded = -1;
    bool BuddyLinkedAtLoaded = false;

    static int Alive;

protected:
    ~TPropProbe() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    std::int32_t FCount = 0;
    TProbeMood FMood = pmCalm;
    bool FActive = false;
    TProbeFlags FFlags;
    std::string FLabel;
    std::wstring FTitle;
    TColor FColour = clBlack;
    std::unique_ptr<TFont> FFont;
    std::unique_ptr<TStringList> FLines;
    std::unique_ptr<TPicture> FPicture;
    TComponent* FBuddy = nullptr;  // not owned
    std::vector<std::uint8_t> FBlob;
};

// The same class under another library's name.
class TRzProbe : public TPropProbe {
    TOOLKIT_CLASS(TRzProbe)
public:
    explicit TRzProbe(TComponent* owner) : TPropProbe(owner) {}
};

// A windowless control: fills its whole area with Colour (reaching far outside its bounds, so
// clipping shows) and marks its own (0, 0) pixel in Marker. Records the messages it sees.
class TTestShape : public TGraphicControl {
    TOOLKIT_CLASS(TTestShape)
public:
    explicit TTestShape(TComponent* owner);
    TColor Colour() const { return FColour; }
    void SetColour(TColor value);
    static constexpr COLORREF Marker = RGB(1, 2, 3);

    std::vector<UINT> Messages;
    int Clicks = 0;
    std::vector<POINT> Downs;
    void Dispatch(TMessage& message) override;
    void Click() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;

protected:
    void Paint() override;

private:
    TColor FColour = clRed;
};

// A window that paints itself with its Color and may hold other controls.
class TTestPanel : public TCustomControl {
    TOOLKIT_CLASS(TTestPanel)
public:
    explicit TTestPanel(TComponent* owner);

protected:
    void Paint() override;
};

// BUTTON superclassed the way the standard controls are; records reflected notifications.
class TTestButton : public TWinControl {
    TOOLKIT_CLASS(TTestButton)
public:
    explicit TTestButton(TComponent* owner);
    std::vector<TMessage> Reflected;  // CN_ messages
    void Dispatch(TMessage& message) override;

protected:
    void CreateParams(TCreateParams& params) override;
};

// A form class with published fields and methods for stored layouts to fill and name.
class TProbeForm : public TForm {
    TOOLKIT_CLASS(TProbeForm)
public:
    explicit TProbeForm(TComponent* owner) : TForm(owner) {}

    TPropProbe* Probe1 = nullptr;
    TPropProbe* Probe2 = nullptr;
    TTestPanel* Panel1 = nullptr;
    TTestShape* Shape1 = nullptr;

    int Pings = 0;
    TObject* LastPingSender = nullptr;
    int Creates = 0;
    void ProbePing(TObject* sender);
    void FormCreate(TObject* sender);
    void BadSignature(TObject* sender, int extra);
};

// A form that reads its layout from the RCDATA resource TTESTLAYOUTFORM.
class TTestLayoutForm : public TProbeForm {
    TOOLKIT_CLASS(TTestLayoutForm)
public:
    explicit TTestLayoutForm(TComponent* owner) : TProbeForm(owner) { ReadLayout(); }
};

// Registers the probe classes for FindClass (once).
void RegisterProbes();

}  // namespace probes
