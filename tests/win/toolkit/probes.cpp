// Test components of the toolkit tests.
#include "probes.h"

#include "toolkit/exceptions.h"
#include "toolkit/layout_parser.h"
#include "toolkit/streams.h"
#include "toolkit/typinfo.h"

namespace probes {

namespace {

// The names follow the enumerators' order in probes.h, so each name sits at its enumerator's value
// (pmCalm is 0, pmHappy 1, pmGrumpy 2). The Mood property and the Flags set read and write their
// values through these tables.
constexpr const char* kMoodNames[] = {"pmCalm", "pmHappy", "pmGrumpy"};
constexpr const char* kFlagNames[] = {"pfRed", "pfGreen", "pfBlue"};
const TEnumInfo MoodInfo{"TProbeMood", kMoodNames};
const TEnumInfo FlagInfo{"TProbeFlag", kFlagNames};

}  // namespace

// Counts live probes: the constructor adds one and the destructor takes one away, so a test can
// compare the count before and after reading a layout to see that every probe created was
// destroyed.
int TPropProbe::Alive = 0;

const TClassInfo& TPropProbe::StaticClass()
{
    // The table is static, so it is built once on the first call and then shared. Each entry binds
    // a getter and setter under its stored name. Version has only a getter, so it cannot be set,
    // and OnPing names an event field. Colour also carries the ColorIdents table. Font, Lines and
    // Picture have setters that Assign into the probe's own objects rather than replacing them.
    static const TPropInfo props[] = {
        PropInt<&TPropProbe::Count, &TPropProbe::SetCount>("Count"),
        PropEnum<&TPropProbe::Mood, &TPropProbe::SetMood>("Mood", MoodInfo),
        PropBool<&TPropProbe::Active, &TPropProbe::SetActive>("Active"),
        PropSet<&TPropProbe::Flags, &TPropProbe::SetFlags>("Flags", FlagInfo),
        PropStr<&TPropProbe::Label, &TPropProbe::SetLabel>("Label"),
        PropWStr<&TPropProbe::Title, &TPropProbe::SetTitle>("Title"),
        PropInt<&TPropProbe::Colour, &TPropProbe::SetColour>("Colour", &ColorIdents),
        PropObj<&TPropProbe::Font, &TPropProbe::SetFont>("Font"),
        PropObj<&TPropProbe::Lines, &TPropProbe::SetLines>("Lines"),
        PropObj<&TPropProbe::Picture, &TPropProbe::SetPicture>("Picture"),
        PropObj<&TPropProbe::Buddy, &TPropProbe::SetBuddy>("Buddy"),
        PropStr<&TPropProbe::Version>("Version"),
        PropEvent<&TPropProbe::OnPing>("OnPing"),
    };
    // The parent pointer chains this class to TComponent's class info. WithFactory lets the class
    // be instantiated from this info alone.
    static const TClassInfo info =
        TClassInfo("TPropProbe", &TComponent::StaticClass()).WithProps(props).WithFactory<TPropProbe>();
    return info;
}

// Font, Lines and Picture are created here and owned for the probe's whole life. Their getters
// therefore never return null, and their setters always have an object to copy into.
TPropProbe::TPropProbe(TComponent* owner)
    : TComponent(owner), FFont(std::make_unique<TFont>()), FLines(std::make_unique<TStringList>()),
      FPicture(std::make_unique<TPicture>())
{
    ++Alive;
}

TPropProbe::~TPropProbe() { --Alive; }

void TPropProbe::SetCount(std::int32_t value)
{
    FCount = value;
    // Captures whether csLoading was set at the moment Count was assigned, so a test can tell that
    // properties were set inside the loading state.
    LoadingWhileSet = ComponentState().Contains(csLoading);
}

void TPropProbe::SetBuddy(TComponent* value)
{
    // Setting the same buddy again returns here, so its notification is neither removed nor added
    // twice.
    if (value == FBuddy) return;
    // The old buddy is told to stop notifying before the pointer changes, because the probe no
    // longer refers to it.
    if (FBuddy) FBuddy->RemoveFreeNotification(this);
    FBuddy = value;
    // Registering means that Notification clears FBuddy when this component is freed, so the
    // probe, which does not own it, is not left holding a freed pointer.
    if (FBuddy) FBuddy->FreeNotification(this);
}

void TPropProbe::Notification(TComponent* component, TOperation operation)
{
    TComponent::Notification(component, operation);
    // FBuddy is cleared only for the removal of the component it points to; other components going
    // away leave it alone.
    if (operation == opRemove && component == FBuddy) FBuddy = nullptr;
}

void TPropProbe::DefineProperties(TFiler& filer)
{
    TComponent::DefineProperties(filer);
    // The Blob data is a 32-bit count followed by that many bytes.
    filer.DefineBinaryProperty("Blob", [this](TStream& stream) {
        std::int32_t count = 0;
        stream.ReadBuffer(&count, 4);
        // The count is checked against the bytes left between Position and Size before anything is
        // allocated. A count of 1000 with 10 bytes left, or a negative count, throws EReadError
        // instead of reading past the data.
        if (count < 0 || count > stream.Size() - stream.Position()) throw EReadError("Blob count beyond its data");
        FBlob.assign(static_cast<std::size_t>(count), 0);
        // A count of zero leaves an empty blob and reads nothing more.
        if (count > 0) stream.ReadBuffer(FBlob.data(), count);
    });
}

void TPropProbe::Loaded()
{
    TComponent::Loaded();
    ++LoadedCalls;
    // -1 marks a probe without an owner. Otherwise this records how many components the owner held
    // when Loaded ran.
    OwnerComponentsAtLoaded = Owner() ? Owner()->ComponentCount() : -1;
    // Shows whether the Buddy reference had already been resolved by the time Loaded was called.
    BuddyLinkedAtLoaded = FBuddy != nullptr;
}

const TClassInfo& TRzProbe::StaticClass()
{
    // No props table of its own: the parent link to TPropProbe's info gives it the same properties
    // under another class name.
    static const TClassInfo info = TClassInfo("TRzProbe", &TPropProbe::StaticClass()).WithFactory<TRzProbe>();
    return info;
}

// --- TTestShape -----------------------------------------------------------------------------

const TClassInfo& TTestShape::StaticClass()
{
    // The lambda runs once. It takes Visible, Enabled and OnClick from TControl's publishable
    // properties and appends this class's Colour.
    static const std::vector<TPropInfo> props = [] {
        auto list = TControl::Publishable({"Visible", "Enabled", "OnClick"});
        list.push_back(PropInt<&TTestShape::Colour, &TTestShape::SetColour>("Colour", &ColorIdents));
        return list;
    }();
    static const TClassInfo info =
        TClassInfo("TTestShape", &TGraphicControl::StaticClass()).WithProps(props).WithFactory<TTestShape>();
    return info;
}

TTestShape::TTestShape(TComponent* owner) : TGraphicControl(owner) { setBoundsFields(0, 0, 40, 20); }

void TTestShape::SetColour(TColor value)
{
    FColour = value;
    // Repaints so the new colour shows.
    Invalidate();
}

void TTestShape::Paint()
{
    Canvas()->Brush()->SetColor(FColour);
    // The rectangle reaches far beyond the 40 by 20 default bounds, so any fill visible outside
    // the shape shows that the canvas was not clipped to it.
    Canvas()->FillRect(RECT{-50, -50, 1000, 1000});
    // Drawn after the fill so it is not covered. A test can find this colour to see where the
    // shape's own origin landed.
    Canvas()->SetPixel(0, 0, static_cast<TColor>(Marker));
}

void TTestShape::Dispatch(TMessage& message)
{
    // Every message is recorded before the base handles it, including messages the base ignores.
    Messages.push_back(message.Msg);
    TGraphicControl::Dispatch(message);
}

void TTestShape::Click()
{
    ++Clicks;
    TGraphicControl::Click();
}

void TTestShape::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    // Stores the coordinates exactly as MouseDown received them, before the base handles the
    // press.
    Downs.push_back(POINT{x, y});
    TGraphicControl::MouseDown(button, shift, x, y);
}

// --- TTestPanel -----------------------------------------------------------------------------

const TClassInfo& TTestPanel::StaticClass()
{
    static const std::vector<TPropInfo> props =
        TWinControl::Publishable({"Align", "Caption", "Color", "Font", "ParentColor", "ParentFont", "TabOrder",
                                  "TabStop", "Visible", "OnClick"});
    static const TClassInfo info =
        TClassInfo("TTestPanel", &TCustomControl::StaticClass()).WithProps(props).WithFactory<TTestPanel>();
    return info;
}

TTestPanel::TTestPanel(TComponent* owner) : TCustomControl(owner)
{
    // Assigning the set replaces whatever style the base constructor gave. Among the flags,
    // csAcceptsControls lets the panel hold child controls.
    FControlStyle = {csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csOpaque, csDoubleClicks};
    setBoundsFields(0, 0, 100, 60);
}

void TTestPanel::Paint()
{
    Canvas()->Brush()->SetColor(Color());
    Canvas()->FillRect(ClientRect());
}

// --- TTestButton ----------------------------------------------------------------------------

const TClassInfo& TTestButton::StaticClass()
{
    static const std::vector<TPropInfo> props =
        TWinControl::Publishable({"Caption", "Enabled", "TabOrder", "TabStop", "Visible", "OnClick"});
    static const TClassInfo info =
        TClassInfo("TTestButton", &TWinControl::StaticClass()).WithProps(props).WithFactory<TTestButton>();
    return info;
}

TTestButton::TTestButton(TComponent* owner) : TWinControl(owner)
{
    // Replaces TWinControl's style with only these two flags. The button then becomes a tab stop
    // with a 75 by 25 default size.
    FControlStyle = {csSetCaption, csDoubleClicks};
    SetTabStop(true);
    setBoundsFields(0, 0, 75, 25);
}

void TTestButton::CreateParams(TCreateParams& params)
{
    TWinControl::CreateParams(params);
    // Builds on the system BUTTON window class. BS_PUSHBUTTON is added to the style the base set
    // up rather than replacing it.
    CreateSubClass(params, L"BUTTON");
    params.Style |= BS_PUSHBUTTON;
}

void TTestButton::Dispatch(TMessage& message)
{
    // Messages in the 0x400-wide range from CN_BASE are recorded as reflected notifications and
    // are still passed on to the base afterwards.
    if (message.Msg >= CN_BASE && message.Msg < CN_BASE + 0x400) {
        Reflected.push_back(message);
        // A command notification whose WParam high word is BN_CLICKED calls Click, so a click on
        // the native button reaches the control's Click.
        if (message.Msg == CN_COMMAND && HIWORD(message.WParam) == BN_CLICKED) Click();
    }
    TWinControl::Dispatch(message);
}

// --- TProbeForm -----------------------------------------------------------------------------

const TClassInfo& TProbeForm::StaticClass()
{
    // Each entry binds a pointer member to the component name a stored layout uses for it.
    static const TFieldInfo fields[] = {
        PublishedField<&TProbeForm::Probe1>("Probe1"),
        PublishedField<&TProbeForm::Probe2>("Probe2"),
        PublishedField<&TProbeForm::Panel1>("Panel1"),
        PublishedField<&TProbeForm::Shape1>("Shape1"),
    };
    // BadSignature takes an extra int, which sets it apart from the one-sender shape of ProbePing
    // and FormCreate while still being published by name.
    static const TMethodInfo methods[] = {
        PublishedMethod<&TProbeForm::ProbePing>("ProbePing"),
        PublishedMethod<&TProbeForm::FormCreate>("FormCreate"),
        PublishedMethod<&TProbeForm::BadSignature>("BadSignature"),
    };
    static const TClassInfo info = TClassInfo("TProbeForm", &TForm::StaticClass())
                                       .WithFields(fields)
                                       .WithMethods(methods)
                                       .WithFactory<TProbeForm>();
    return info;
}

void TProbeForm::ProbePing(TObject* sender)
{
    ++Pings;
    // Keeps the object the event was raised with, so a test can check which component fired it.
    LastPingSender = sender;
}

void TProbeForm::FormCreate(TObject*) { ++Creates; }

void TProbeForm::BadSignature(TObject*, int) {}

const TClassInfo& TTestLayoutForm::StaticClass()
{
    // Adds nothing to TProbeForm's published fields and methods; its constructor reads the stored
    // layout.
    static const TClassInfo info =
        TClassInfo("TTestLayoutForm", &TProbeForm::StaticClass()).WithFactory<TTestLayoutForm>();
    return info;
}

void RegisterProbes()
{
    // TRzProbe is registered as well as TPropProbe, so both class names can be looked up.
    RegisterClasses({&TPropProbe::StaticClass(), &TRzProbe::StaticClass(), &TTestShape::StaticClass(),
                     &TTestPanel::StaticClass(), &TTestButton::StaticClass(), &TProbeForm::StaticClass(),
                     &TTestLayoutForm::StaticClass()});
}

}  // namespace probes
