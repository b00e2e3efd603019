// TSkinData: the skin component an application puts on its main window. It stores the skin
// package in the window's stored layout (SkinStream) and loads it while the layout is read, holds
// the switches that say what is skinned (SkinControls, Options, DisableTag, Skin3rd), registers
// with the window tracker and asks it to skin, unskin or re-skin windows, and owns what the
// painters share: the caption font, the menu glyphs, the application's small icon, the face
// brush and the caption-button hint.
//
// The loaded skin itself (every element slot, the caption buttons, the colour scheme) is the
// core::TSkin this component is.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "core/skindata/skin.h"
#include "skinengine/caption_hint.h"
#include "toolkit/bitmap.h"
#include "toolkit/component.h"
#include "toolkit/controls.h"
#include "toolkit/gdi.h"
#include "toolkit/streams.h"
#include "toolkit/string_list.h"

namespace skinengine {

// What kinds of windows and controls are skinned; bit n is member n.
enum TSkinControlType {
    xcMainMenu, xcPopupMenu, xcMenuItem, xcToolbar, xcControlbar, xcCombo, xcCheckBox, xcRadioButton,
    xcProgress, xcScrollbar, xcEdit, xcButton, xcBitBtn, xcSpeedButton, xcSpin, xcPanel, xcGroupBox,
    xcStatusBar, xcTab, xcTrackBar, xcSystemMenu, xcFastReport
};
using TSkinControlTypes = toolkit::TSet<TSkinControlType>;

enum TSkinOption {
    xoMDIScrollbar, xoMenuMerge, xoTransparent, xoPreview, xoParentBackGround, xoNoFocusRect, xoToolbarBK,
    xoToolbarButton, xoMDIChildBorder, xoMenuBG, xoCaptionButtonHint, xoFormScrollbar
};
using TSkinOptions = toolkit::TSet<TSkinOption>;

enum TSkinFormType { sfMainform, sfOnlyThisForm, sfDialog, sfDLL };

extern const toolkit::TEnumInfo SkinControlTypeInfo;
extern const toolkit::TEnumInfo SkinOptionInfo;
extern const toolkit::TEnumInfo SkinFormTypeInfo;

// Every member except xcMenuItem and xcFastReport.
constexpr std::uint32_t kDefaultSkinControls = 0x1FFFFB;
// xoPreview, xoToolbarBK, xoCaptionButtonHint.
constexpr std::uint32_t kDefaultSkinOptions = 0x0448;
constexpr const char* kSkinDataVersion = "5.40.07.15";

class TSkinData;

// Asked before a window is skinned; DoSkin comes in with the tracker's answer.
using TFormSkinEvent = std::function<void(toolkit::TObject* Sender, const std::string& aName, bool& DoSkin)>;
// Asked when a control is about to get its skinning object; the handler may supply it.
using TSkinControlEvent =
    std::function<void(toolkit::TComponent* Sender, TSkinData* SkinData, toolkit::TControl* Form, toolkit::TControl* Control,
                       const std::string& ControlClass, toolkit::TComponent*& SkinnedControl)>;
// Before and after a window gets its frame skinned.
using TSkinFormEvent = std::function<void(toolkit::TObject* Sender, HWND ahwnd, const std::string& aName)>;

struct ImageListDeleter {
    void operator()(HIMAGELIST list) const;
};
using ImageListHandle = std::unique_ptr<std::remove_pointer_t<HIMAGELIST>, ImageListDeleter>;

class TSkinData : public toolkit::TComponent, public core::TSkin {
    TOOLKIT_CLASS(TSkinData)
public:
    explicit TSkinData(toolkit::TComponent* owner);

    // --- published properties, in their order ---
    bool Active() const { return FActive; }
    void SetActive(bool value);
    std::int32_t DisableTag() const { return FDisableTag; }
    void SetDisableTag(std::int32_t value) { FDisableTag = value; }
    TSkinControlTypes SkinControls() const { return FSkinControls; }
    void SetSkinControls(TSkinControlTypes value) { FSkinControls = value; }
    TSkinOptions Options() const { return FOptions; }
    void SetOptions(TSkinOptions value) { FOptions = value; }
    // Lines "ClassName=kind" mapping controls of other libraries to a skinned-control kind.
    toolkit::TStringList* Skin3rd() const { return FSkin3rd.get(); }
    // Replaces the lines by a copy of `value`'s.
    void SetSkin3rd(toolkit::TStringList* value);
    const std::string& SkinFile() const { return FSkinFile; }
    void SetSkinFile(const std::string& name);
    // Always "(none)" at run time; writing it does nothing.
    std::string SkinStore() const { return "(none)"; }
    void SetSkinStore(const std::string&) {}
    TSkinFormType SkinFormtype() const { return FSkinFormtype; }
    void SetSkinFormtype(TSkinFormType value) { FSkinFormtype = value; }
    // Always "5.40.07.15"; writing it does nothing.
    std::string Version() const { return FVersion; }
    void SetVersion(const std::string&) {}
    bool MenuUpdate() const { return FMenuUpdate; }
    void SetMenuUpdate(bool value) { FMenuUpdate = value; }
    bool MenuMerge() const { return FMenuMerge; }
    void SetMenuMerge(bool value) { FMenuMerge = value; }

    TFormSkinEvent OnFormSkin;
    toolkit::TNotifyEvent OnSkinChanged;
    TSkinControlEvent OnSkinControl;
    TSkinFormEvent OnBeforeSkinForm;
    TSkinFormEvent OnAfterSkinForm;

    // --- operations ---
    void Loaded() override;
    // "SkinStream": a 32-bit little-endian byte count, then that many bytes of skin file.
    void DefineProperties(toolkit::TFiler& filer) override;
    void ReadSkinStream(toolkit::TStream& stream);
    void WriteSkinStream(toolkit::TStream& stream);
    // After a new skin was read: re-skin the windows that use this component.
    void ApplySkinChange();
    // The final say whether a window is skinned; called by the tracker.
    void AskFormSkin(HWND window, const std::string& className, bool& DoSkin);
    // Fires OnSkinChanged; the tracker calls it after every scheduled action.
    void NotifySkinChanged();
    // The caption-button hint: shown at most once until hidden, and only with xoCaptionButtonHint.
    void ShowCaptionHint(const RECT& rect, const std::wstring& text);
    void HideCaptionHint();
    // Rebuilds AppIconBitmap from the application window's icon.
    void BuildAppIconBitmap();
    // The ButtonFace colour of the loaded skin as a brush, owned by the component.
    HBRUSH FaceBrush();
    // Loads a skin file's bytes into the elements and remembers them as the stored package;
    // false (NoSkin stays set) when they cannot be read.
    bool LoadSkinBytes(std::span<const std::uint8_t> bytes);

    // --- state the painters and the tracker read ---
    toolkit::TMemoryStream* SkinStream() const { return FSkinStream.get(); }
    int MaxWidth = 0;
    int MaxHeight = 0;
    CaptionHintWindow HintWindow;
    std::uint8_t HintShown = 0;
    std::unique_ptr<toolkit::TFont> CaptionFont;
    ImageListHandle MenuImages;  // 16 x 16 glyphs: restore, maximise, minimise, close
    std::unique_ptr<toolkit::TBitmap> AppIconBitmap;
    HWND QueriedWindow = nullptr;

protected:
    ~TSkinData() override;
    void BeforeDestruction() override;

private:
    bool loading() const { return ComponentState().Contains(toolkit::csLoading); }
    void loadStoredPackage();

    bool FActive = false;
    std::int32_t FDisableTag = 99;
    TSkinControlTypes FSkinControls = TSkinControlTypes::FromBits(kDefaultSkinControls);
    TSkinOptions FOptions = TSkinOptions::FromBits(kDefaultSkinOptions);
    toolkit::TOwned<toolkit::TStringList> FSkin3rd;
    std::string FSkinFile;
    TSkinFormType FSkinFormtype = sfMainform;
    std::string FVersion = kSkinDataVersion;
    bool FMenuUpdate = true;
    bool FMenuMerge = false;
    toolkit::TOwned<toolkit::TMemoryStream> FSkinStream;
    toolkit::GdiObject FFaceBrush;
};

// Registers the engine's classes a stored layout may name (TSkinData) for the layout reader.
void RegisterSkinEngineClasses();

// The 118 default lines of Skin3rd, in their fixed order.
std::span<const char* const> DefaultSkin3rd();

}  // namespace skinengine
