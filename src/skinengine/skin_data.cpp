// TSkinData: creation with its defaults, the stored skin package, Loaded, the property writers
// that schedule skinning, the form-skin question and the shared painting resources.
#include "skinengine/skin_data.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <vector>

#include "core/image/colour.h"
#include "skinengine/skin_helpers.h"
#include "skinengine/skin_manage.h"
#include "toolkit/application.h"
#include "toolkit/exceptions.h"
#include "toolkit/forms.h"
#include "toolkit/text.h"
#include "toolkit/typinfo.h"

namespace skinengine {

namespace {

// The skin components act on the windows a moment after a change, once the program has settled
// (a form still being built, several properties set in a row).
constexpr int kScheduleDelay = 250;

// Position k names value k of TSkinControlType, so the order here must follow the enum; the
// SkinControls set property is described through this table.
constexpr const char* kSkinControlTypeNames[] = {
    "xcMainMenu", "xcPopupMenu", "xcMenuItem", "xcToolbar", "xcControlbar", "xcCombo", "xcCheckBox",
    "xcRadioButton", "xcProgress", "xcScrollbar", "xcEdit", "xcButton", "xcBitBtn", "xcSpeedButton", "xcSpin",
    "xcPanel", "xcGroupBox", "xcStatusBar", "xcTab", "xcTrackBar", "xcSystemMenu", "xcFastReport"};
// Names of TSkinOption values by position, used by the Options set property; reordering shifts
// which option each name stands for.
constexpr const char* kSkinOptionNames[] = {
    "xoMDIScrollbar", "xoMenuMerge", "xoTransparent", "xoPreview", "xoParentBackGround", "xoNoFocusRect",
    "xoToolbarBK", "xoToolbarButton", "xoMDIChildBorder", "xoMenuBG", "xoCaptionButtonHint", "xoFormScrollbar"};
// Names of TSkinFormType values by position, for the SkinFormtype enum property.
constexpr const char* kSkinFormTypeNames[] = {"sfMainform", "sfOnlyThisForm", "sfDialog", "sfDLL"};

// The classes of other component libraries the engine knows, each mapped to the kind of skinned
// control it gets. Three lines appear twice, as they always have in stored layouts.
constexpr const char* kDefaultSkin3rd[] = {
    "TCategoryButtons=scrollbar",
    "TPngSpeedbutton=pngspeedbutton",
    "TPngBitBtn=pngbitbtn",
    "TVirtualStringTree=scrollbar",
    "TVirtualDrawTree=scrollbar",
    "TTBXDockablePanel=Panel",
    "TAdvPanelGroup=scrollbar",
    "TComboboxex=combobox",
    "THTMLViewer=scrollbar",
    "TDBCtrlGrid=scrollbar",
    "TImageEnMView=scrollbar",
    "TImageEnView=scrollbar",
    "TAdvMemo=scrollbar",
    "TDBAdvMemo=scrollbar",
    "TRxSpeedButton=speedbutton",
    "TfrSpeedButton=speedbutton",
    "TfrTBButton=speedbutton",
    "TRzButton=button",
    "TRzBitbtn=bitbtn",
    "TLMDButton=bitbtn",
    "TcxButton=bitbtn",
    "TRzMenuButton=menubtn",
    "TControlBar=Panel",
    "TTBDock=Panel",
    "TTBToolbar=Panel",
    "TLMDGROUPBOX=Panel",
    "TLMDSIMPLEPANEL=Panel",
    "TLMDDBCalendar=Panel",
    "TLMDButtonPanel=Panel",
    "TLMDLMDCalculator=Panel",
    "TLMDHeaderPanel=Panel",
    "TLMDTechnicalLine=Panel",
    "TLMDLMDClock=Panel",
    "TRzGroup=panel",
    "TLMDCalculator=panel",
    "TLMDTrackbar=panel",
    "TcxDBLookupComboBox=combobox",
    "TcxDBComboBox=combobox",
    "TcxDBDateEdit=combobox",
    "TcxDBImageComboBox=combobox",
    "TcxDBCalcEdit=combobox",
    "TcxDBBlobEdit=combobox",
    "TcxDBPopupEdit=combobox",
    "TcxDBFontNameComboBox=combobox",
    "TcxDBShellComboBox=combobox",
    "TRxLookupEdit=combobox",
    "TRxDBLookupCombo=combobox",
    "TRzDateTimeEdit=combobox",
    "TRzColorEdit=combobox",
    "TRzDateTimePicker=combobox",
    "TRzDBDateTimeEdit=combobox",
    "TRzDbColorEdit=combobox",
    "TRzDBDateTimePicker=combobox",
    "TLMDListCombobox=combobox",
    "TLMDCheckListCombobox=combobox",
    "TLMDHeaderListCombobox=combobox",
    "TLMDImageCombobox=combobox",
    "TLMDColorCombobox=combobox",
    "TLMDFontCombobox=combobox",
    "TLMDFontSizeCombobox=combobox",
    "TLMDPrinterCombobox=combobox",
    "TLMDDriveCombobox=combobox",
    "TLMDCalculatorComboBox=combobox",
    "TLMDTrackBarComboBox=combobox",
    "TLMDCalendarComboBox=combobox",
    "TLMDTreeComboBox=combobox",
    "TLMDFontSizeCombobox=combobox",
    "TWWTempKeyCombo=combobox",
    "TDBLookupCombobox=Combobox",
    "TWWDBCombobox=Combobox",
    "TWWDBLookupCombo=Combobox",
    "TWWKeyCombo=Combobox",
    "TWWDBDateTimePicker=Combobox",
    "TWWDBCombobox=Combobox",
    "TRzCheckGroup=CheckGroup",
    "TLMDCheckGroup=CheckGroup",
    "TLMDDBCheckGroup=CheckGroup",
    "TRzRadioGroup=Radiogroup",
    "TRzDBRadioGroup=Radiogroup",
    "TLMDRADIOGROUP=radiogroup",
    "TLMDDBRADIOGROUP=radiogroup",
    "TWWRADIOGROUP=radiogroup",
    "TcxDBRadioGroup=radiogroup",
    "TcxRadioGroup=radiogroup",
    "TRzDBRadioButton=Radiobutton",
    "TLMDRadiobutton=Radiobutton",
    "TDBCheckboxEh=Checkbox",
    "TLMDCHECKBOX=Checkbox",
    "TLMDDBCHECKBOX=Checkbox",
    "TDBCheckboxEh=Checkbox",
    "TLMDGroupBox=Groupbox",
    "TcxGroupbox=groupbox",
    "TLMDCalculatorEdit=edit",
    "TRzButtonEdit=Edit",
    "TLMDEDIT=Edit",
    "TLMDMASKEDIT=Edit",
    "TLMDBROWSEEDIT=Edit",
    "TLMDEXTSPINEDIT=Edit",
    "TLMDCALENDAREDIT=Edit",
    "TLMDFILEOPENEDIT=Edit",
    "TLMDFILESAVEEDIT=Edit",
    "TLMDCOLOREDIT=Edit",
    "TLMDDBEDIT=Edit",
    "TLMDDBMASKEDIT=Edit",
    "TLMDDBEXTSPINEDIT=Edit",
    "TLMDDBSPINEDIT=Edit",
    "TLMDDBEDITDBLookup=Edit",
    "TLMDEDITDBLookup=Edit",
    "TWWDBEDIT=Edit",
    "TOVCPICTUREFIELD=Edit",
    "TOVCDBPICTUREFIELD=Edit",
    "TOVCSLIDEREDIT=Edit",
    "TOVCDBSLIDEREDIT=Edit",
    "TOVCSIMPLEFIELD=Edit",
    "TOVCDBSIMPLEFIELD=Edit",
    "TO32DBFLEXEDIT=Edit",
    "TOVCNUMERICFIELD=Edit",
    "TOVCDBNUMERICFIELD=Edit",
};
// Counts every line, repeats included, so adding or removing an entry means changing this number
// too.
static_assert(std::size(kDefaultSkin3rd) == 118);

// The part of NONCLIENTMETRICSW every system knows (up to the message font): the query fails on
// older systems when the record claims the newer padded-border field.
constexpr UINT kNonClientMetricsSize = offsetof(NONCLIENTMETRICSW, lfMessageFont) + sizeof(LOGFONTW);

}  // namespace

// Binds each published type name to its name table; the property list below refers to these
// objects.
const toolkit::TEnumInfo SkinControlTypeInfo{"TSkinControlType", kSkinControlTypeNames};
const toolkit::TEnumInfo SkinOptionInfo{"TSkinOption", kSkinOptionNames};
const toolkit::TEnumInfo SkinFormTypeInfo{"TSkinFormType", kSkinFormTypeNames};

// The table is a static constexpr array, so the returned view stays valid for the whole run.
std::span<const char* const> DefaultSkin3rd() { return kDefaultSkin3rd; }

// A function-local static runs its initialiser once per process, so repeated calls register the
// class only once.
void RegisterSkinEngineClasses()
{
    static const bool done = [] {
        toolkit::RegisterClass(&TSkinData::StaticClass());
        return true;
    }();
    (void)done;
}

// Tolerates a null list, so an image list that never loaded can still be reset or released through
// the holder.
void ImageListDeleter::operator()(HIMAGELIST list) const
{
    if (list) ImageList_Destroy(list);
}

const toolkit::TClassInfo& TSkinData::StaticClass()
{
    using namespace toolkit;
    // Published properties and events of the component; the names here are the ones a stored
    // layout uses, so renaming one breaks reading older layouts.
    static const TPropInfo props[] = {
        PropBool<&TSkinData::Active, &TSkinData::SetActive>("Active"),
        PropInt<&TSkinData::DisableTag, &TSkinData::SetDisableTag>("DisableTag"),
        PropSet<&TSkinData::SkinControls, &TSkinData::SetSkinControls>("SkinControls", SkinControlTypeInfo),
        PropSet<&TSkinData::Options, &TSkinData::SetOptions>("Options", SkinOptionInfo),
        PropObj<&TSkinData::Skin3rd, &TSkinData::SetSkin3rd>("Skin3rd"),
        PropStr<&TSkinData::SkinFile, &TSkinData::SetSkinFile>("SkinFile"),
        PropStr<&TSkinData::SkinStore, &TSkinData::SetSkinStore>("SkinStore"),
        PropEnum<&TSkinData::SkinFormtype, &TSkinData::SetSkinFormtype>("SkinFormtype", SkinFormTypeInfo),
        PropStr<&TSkinData::Version, &TSkinData::SetVersion>("Version"),
        PropBool<&TSkinData::MenuUpdate, &TSkinData::SetMenuUpdate>("MenuUpdate"),
        PropBool<&TSkinData::MenuMerge, &TSkinData::SetMenuMerge>("MenuMerge"),
        PropEvent<&TSkinData::OnFormSkin>("OnFormSkin"),
        PropEvent<&TSkinData::OnSkinChanged>("OnSkinChanged"),
        PropEvent<&TSkinData::OnSkinControl>("OnSkinControl"),
        PropEvent<&TSkinData::OnBeforeSkinForm>("OnBeforeSkinForm"),
        PropEvent<&TSkinData::OnAfterSkinForm>("OnAfterSkinForm"),
    };
    // The factory lets the streaming system create a TSkinData from its class name.
    static const TClassInfo info =
        TClassInfo("TSkinData", &TComponent::StaticClass()).WithProps(props).WithFactory<TSkinData>();
    return info;
}

// The core skin is built with the program's resources, the system colours, the horizontal scroll
// bar height and a callback that shows its messages in an untitled message box.
TSkinData::TSkinData(toolkit::TComponent* owner)
    : TComponent(owner),
      core::TSkin(core::SkinEnvironment{&programResources(), &windowsSystemColours(), GetSystemMetrics(SM_CXHSCROLL),
                                        [](const std::string& text) {
                                            MessageBoxW(nullptr, toolkit::toWide(text).c_str(), L"", MB_OK);
                                        }}),
      FSkin3rd(new toolkit::TStringList),
      FSkinStream(new toolkit::TMemoryStream)
{
    // Starts without a skin: everything draws the plain look until a package has been read.
    NoSkin = 1;
    AppIconBitmap = std::make_unique<toolkit::TBitmap>();
    // Every default line is copied, repeats included, so a new component holds the same list that
    // stored layouts show.
    for (const char* line : kDefaultSkin3rd) FSkin3rd->Add(line);
    CaptionFont = std::make_unique<toolkit::TFont>();
    // Monochrome glyphs, white is the background.
    MenuImages.reset(ImageList_LoadImageW(toolkit::MainInstance(), L"DURUDUREROR", 16, 0, RGB(255, 255, 255),
                                          IMAGE_BITMAP, LR_CREATEDIBSECTION));
    // The size of a maximised window, read once at creation.
    MaxWidth = GetSystemMetrics(SM_CXMAXIMIZED);
    MaxHeight = GetSystemMetrics(SM_CYMAXIMIZED);
}

TSkinData::~TSkinData() = default;

void TSkinData::BeforeDestruction()
{
    // The hint window is released and the tracker forgets this component before the base teardown
    // runs, while the members they use still exist.
    HideCaptionHint();
    if (TSkinManage* tracker = SkinManager()) tracker->UnregisterComponent(this);
    TComponent::BeforeDestruction();
}

void TSkinData::SetSkin3rd(toolkit::TStringList* value)
{
    // Assign copies the lines into the component's own list; a null value or the list itself
    // leaves it as it is.
    if (value && value != FSkin3rd.get()) FSkin3rd->Assign(value);
}

void TSkinData::DefineProperties(toolkit::TFiler& filer)
{
    TComponent::DefineProperties(filer);
    // The package is stored in the layout as a binary property named SkinStream; reading it goes
    // through ReadSkinStream.
    filer.DefineBinaryProperty("SkinStream", [this](toolkit::TStream& stream) { ReadSkinStream(stream); });
}

void TSkinData::ReadSkinStream(toolkit::TStream& stream)
{
    std::int32_t count = 0;
    // Layout: a 4-byte count followed by that many bytes. A short read or a count of zero or less
    // returns without touching the current package.
    if (stream.Read(&count, 4) != 4 || count <= 0) return;
    // A count beyond the stored bytes is a damaged layout: the skin stays unread and the program
    // runs with the plain look, as with any unreadable package.
    if (count > stream.Size() - stream.Position()) return;
    // Example: a 100-byte stream positioned at 4 accepts a count up to 96; a count of 97 returns
    // before anything is allocated.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(count));
    stream.ReadBuffer(bytes.data(), count);
    LoadSkinBytes(bytes);
}

void TSkinData::WriteSkinStream(toolkit::TStream& stream)
{
    // Writes the same layout ReadSkinStream expects; an empty package writes only a zero count,
    // which reading treats as nothing to load.
    auto count = static_cast<std::int32_t>(FSkinStream->Size());
    stream.WriteBuffer(&count, 4);
    if (count > 0) stream.WriteBuffer(FSkinStream->Memory(), count);
}

// Replaces the stored package with `bytes` (an empty span leaves it empty) and parses it; the
// result is true only when parsing left NoSkin at 0.
bool TSkinData::LoadSkinBytes(std::span<const std::uint8_t> bytes)
{
    FSkinStream->Clear();
    if (!bytes.empty()) FSkinStream->WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    FSkinStream->SetPosition(0);
    loadStoredPackage();
    return NoSkin == 0;
}

void TSkinData::loadStoredPackage()
{
    // NoSkin is set before parsing, so a package that throws or fails leaves the plain look
    // instead of half of the old skin.
    NoSkin = 1;
    try {
        LoadSkin(FSkinStream->Bytes());
    } catch (const std::exception&) {
        // An unreadable package leaves the plain look; nothing is shown.
    }
    // Dropping the brush makes the next FaceBrush call build it again from the colour of the
    // package just read.
    FFaceBrush.reset();
}

// Created on first use and cached until the next package load; the component owns it, so callers
// must not delete it.
HBRUSH TSkinData::FaceBrush()
{
    if (!FFaceBrush) {
        core::Colour colour = NoSkin ? core::resolveColour(core::systemColourRef(core::syscolour::ButtonFace),
                                                           windowsSystemColours())
                                     : FaceBrushColour;
        // The mask keeps only the low three bytes, the red, green and blue of the colour.
        FFaceBrush.reset(CreateSolidBrush(colour & 0xFFFFFF));
    }
    return static_cast<HBRUSH>(FFaceBrush.get());
}

void TSkinData::Loaded()
{
    TComponent::Loaded();
    // A system without scroll bar information gets no skinned scroll bars, whatever the stored set
    // says.
    if (!HasScrollBarInfo()) FSkinControls.Exclude(xcScrollbar);
    TSkinManage* tracker = SkinManager();
    if (!tracker) tracker = CreateSkinManager();
    // Creates the tracker if this is the first skin component to finish loading, then registers
    // with it.
    tracker->RegisterComponent(this);

    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = kNonClientMetricsSize;
    // When the query fails the caption font keeps what it had.
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, kNonClientMetricsSize, &metrics, 0))
        CaptionFont->AssignLogFont(metrics.lfCaptionFont);

    // Form types other than sfMainform skip the hook and the delayed activation: the tracker is
    // marked active and the owning form is skinned at once, only if the owner is a form and Active
    // is set.
    if (FSkinFormtype != sfMainform) {
        tracker->Active = 1;
        tracker->CountRunningComponent();
        if (auto* form = dynamic_cast<toolkit::TCustomForm*>(Owner()); form && FActive) tracker->SkinToolkitForm(form);
        return;
    }
    tracker->InstallHook();
    if (FActive) {
        // Active without a loaded skin is turned off, so the property reads false afterwards.
        if (NoSkin)
            FActive = false;
        else
            tracker->Schedule(saActivate, kScheduleDelay);
    }
    // Main-menu skinning and item skinning exclude each other: {xcMainMenu, xcMenuItem} becomes
    // {xcMainMenu}, and a set without xcMainMenu loses xcSystemMenu.
    if (FSkinControls.Contains(xcMainMenu))
        FSkinControls.Exclude(xcMenuItem);
    else
        FSkinControls.Exclude(xcSystemMenu);
    BuildAppIconBitmap();
}

void TSkinData::BuildAppIconBitmap()
{
    // The bitmap takes the system's small-icon size.
    const int cx = GetSystemMetrics(SM_CXSMICON);
    const int cy = GetSystemMetrics(SM_CYSMICON);
    HWND app = toolkit::Application ? toolkit::Application->Handle() : nullptr;
    HICON icon = nullptr;
    // Looks in turn for the small icon by message, the small class icon, the big icon by message
    // and the big class icon; the first one found wins.
    if (app) {
        icon = reinterpret_cast<HICON>(SendMessageW(app, WM_GETICON, ICON_SMALL, 0));
        if (!icon) icon = reinterpret_cast<HICON>(GetClassLongPtrW(app, GCLP_HICONSM));
        if (!icon) icon = reinterpret_cast<HICON>(SendMessageW(app, WM_GETICON, ICON_BIG, 0));
        if (!icon) icon = reinterpret_cast<HICON>(GetClassLongPtrW(app, GCLP_HICON));
    }
    if (!icon) return;  // without an icon the bitmap keeps what it had
    // CopyImage scales the icon to the small size; the copy is destroyed after drawing, while the
    // found icon belongs to the window and is left alone.
    auto copy = static_cast<HICON>(CopyImage(icon, IMAGE_ICON, cx, cy, 0));
    if (!copy) return;
    auto picture = std::make_unique<toolkit::TBitmap>(cx, cy);
    HDC dc = picture->Canvas()->Handle();
    RECT all{0, 0, cx, cy};
    // Magenta fills what the icon leaves uncovered; it is the colour marked transparent below, so
    // those pixels show through.
    toolkit::GdiObject magenta(CreateSolidBrush(RGB(255, 0, 255)));
    FillRect(dc, &all, static_cast<HBRUSH>(magenta.get()));
    DrawIconEx(dc, 0, 0, copy, cx, cy, 0, nullptr, DI_NORMAL);
    DestroyIcon(copy);
    picture->SetTransparentColor(toolkit::clFuchsia);
    picture->SetTransparent(true);
    // The old bitmap is replaced only once the new one is fully drawn.
    AppIconBitmap = std::move(picture);
}

void TSkinData::SetActive(bool value)
{
    if (value == FActive) return;
    FActive = value;
    // While the layout is still being read only the value is stored; Loaded acts on it.
    if (loading()) return;
    TSkinManage* tracker = SkinManager();
    if (!tracker) return;
    switch (FSkinFormtype) {
    case sfMainform:
        if (value) {
            // Without a skin nothing is scheduled, but FActive stays true.
            if (NoSkin) return;
            tracker->PendingComponent = this;
            tracker->Schedule(saActivate, kScheduleDelay);
            tracker->RunState = rsRunning;
        } else {
            tracker->PendingComponent = this;
            tracker->Schedule(saDeactivate, kScheduleDelay);
        }
        break;
    case sfOnlyThisForm:
        // PendingComponent is set before the skin check, so it points here even when activation
        // stops for lack of a skin.
        tracker->PendingComponent = this;
        if (value && NoSkin) return;
        tracker->Schedule(value ? saActivate : saDeactivate, kScheduleDelay);
        break;
    case sfDialog:
    case sfDLL:
        break;
    }
}

void TSkinData::SetSkinFile(const std::string& name)
{
    // The name is kept whatever follows, but NoSkin is set first, so an empty name, a missing
    // path, a directory or an unreadable file all leave the plain look.
    NoSkin = 1;
    FSkinFile = name;
    if (name.empty()) return;
    std::wstring path = toolkit::toWide(name);
    DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return;
    try {
        toolkit::TOwned<toolkit::TMemoryStream> file(new toolkit::TMemoryStream);
        file->LoadFromFile(name);
        // A package that fails to parse returns before ApplySkinChange, so the windows are not
        // reskinned.
        if (!LoadSkinBytes(file->Bytes())) return;
    } catch (const std::exception&) {
        return;  // unreadable: NoSkin stays set
    }
    ApplySkinChange();
}

void TSkinData::ApplySkinChange()
{
    // Ignored while the layout is being read; Loaded does the work then.
    if (loading()) return;
    // Before Loaded has run there is no tracker, so running Loaded creates and registers one.
    if (!SkinManager()) Loaded();
    TSkinManage* tracker = SkinManager();
    if (!tracker) return;
    tracker->PendingComponent = this;
    tracker->ReskinNow();
    // The windows are reskinned at once and, while the tracker runs, once more after the delay,
    // when the program has settled.
    if (tracker->RunState == rsRunning) tracker->Schedule(saReskin, kScheduleDelay);
}

void TSkinData::AskFormSkin(HWND window, const std::string& className, bool& DoSkin)
{
    // The window asked about is recorded before the handler runs.
    QueriedWindow = window;
    // A handler decides alone; the defaults below apply only without one.
    if (OnFormSkin) {
        OnFormSkin(this, className, DoSkin);
        return;
    }
    // The month calendar is never skinned. rfind with position 0 is a prefix test: "TfrPreview" is
    // excluded, "TFrame" is not (the test is case-sensitive). Any other class keeps the caller's
    // DoSkin.
    if (className == "SysMonthCal32")
        DoSkin = false;
    else if (FSkinControls.Contains(xcFastReport) && className.rfind("Tfr", 0) == 0)
        DoSkin = false;
}

void TSkinData::NotifySkinChanged()
{
    if (OnSkinChanged) OnSkinChanged(this);
}

void TSkinData::ShowCaptionHint(const RECT& rect, const std::wstring& text)
{
    // Shows only with the xoCaptionButtonHint option and while no hint is up, so moving between
    // caption buttons does not stack hints.
    if (!FOptions.Contains(xoCaptionButtonHint) || HintShown != 0) return;
    RECT hint = HintWindow.CalcHintRect(500, text);
    // The hint rectangle is computed at the origin, then moved to the top-left corner of `rect`.
    OffsetRect(&hint, rect.left, rect.top);
    HintWindow.ActivateHint(hint, text);
    HintShown = 1;
}

void TSkinData::HideCaptionHint()
{
    // Does nothing unless a hint is shown, so repeat calls do nothing.
    if (HintShown != 1) return;
    HintWindow.ReleaseHandle();
    HintShown = 0;
}

}  // namespace skinengine
