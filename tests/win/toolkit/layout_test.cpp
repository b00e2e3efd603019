// Stored layouts: every property kind and a binary property read back, references and events
// by name, Loaded after the whole tree, a form reading its layout from an RCDATA resource, and
// clear errors (never a crash) for broken, truncated and hostile layouts.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/image/bmp.h"
#include "probes.h"
#include "support/win_test_support.h"
#include "toolkit/exceptions.h"
#include "toolkit/layout_parser.h"
#include "toolkit/layout_reader.h"
#include "toolkit/timer.h"

using namespace toolkit;
using namespace probes;
using namespace win_testing;

namespace {

// One text holds each kind of stored value: quoted runs joined by '+', doubled quotes, character
// codes next to quoted runs, sets, enums, a hex number, references by name, an event, a string
// list, and a binary block. The binary block's first four bytes are a little-endian count of the
// three data bytes after it.
const char kEveryKind[] = R"(object ProbeRoot: TProbeForm
  Left = 10
  Caption = 'Vellumo '#22270'x'''
  BorderIcons = [biSystemMenu, biMinimize]
  ClientWidth = 300
  ClientHeight = 200
  BorderStyle = bsSingle
  Font.Name = 'Tahoma'
  Font.Style = [fsBold, fsItalic]
  object Probe1: TPropProbe
    Tag = 5
    Count = -42
    Mood = pmGrumpy
    Active = True
    Flags = [pfRed, pfBlue]
    Label = 'plain' +
      ' ansi ''quoted'''
    Title = #22270'片'
    Colour = $00FF8040
    Buddy = Probe2
    OnPing = ProbePing
    Lines.Strings = (
      'first'
      '第二行')
    Blob = {
      03000000 0A0B
      0C}
    Font.Charset = GB2312_CHARSET
    Font.Color = clRed
  end
  object Probe2: TRzProbe
    Colour = 255
    Buddy = ProbeRoot
  end
  object Panel1: TTestPanel
    Left = 4
    object Shape1: TTestShape
      Left = 2
      Colour = clBlue
    end
  end
  object Timer1: TTimer
    Interval = 250
    Enabled = False
  end
end
)";

template <class T>
TOwned<T> readRoot(std::string_view text)
{
    // No existing instance is given, so the reader creates the root from its class name. The last
    // argument names the source, which the error messages begin with.
    TComponent* root = ReadComponentLayout(text, nullptr, nullptr, "test layout");
    auto* typed = dynamic_cast<T*>(root);
    // A root of another class is freed here and an empty TOwned is returned, so callers can
    // ASSERT_TRUE on the result without leaking the root.
    if (!typed) root->Free();
    return TOwned<T>(typed);
}

TEST(ToolkitLayout, EveryPropertyKindAndABinaryPropertyReadBack)
{
    TOwned<TProbeForm> root = readRoot<TProbeForm>(kEveryKind);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->Name(), "ProbeRoot");
    EXPECT_EQ(root->Caption(), L"Vellumo \x56fex'");
    EXPECT_EQ(root->BorderIcons(), (TBorderIcons{biSystemMenu, biMinimize}));
    EXPECT_EQ(root->BorderStyle(), bsSingle);
    EXPECT_EQ(root->Left(), 10);
    EXPECT_EQ(root->Font()->Name(), "Tahoma");
    EXPECT_EQ(root->Font()->Style(), (TFontStyles{fsBold, fsItalic}));
    // The client size was read before the border style; it holds for the final style.
    EXPECT_EQ(root->ClientWidth(), 300);
    EXPECT_EQ(root->ClientHeight(), 200);
    // Creating the window applies the client size to a real frame. GetClientRect then checks that
    // the stored 300 x 200 survives the bsSingle border.
    root->HandleNeeded();
    RECT client{};
    GetClientRect(root->Handle(), &client);
    EXPECT_EQ(client.right, 300);
    EXPECT_EQ(client.bottom, 200);

    TPropProbe* p = root->Probe1;
    ASSERT_NE(p, nullptr);  // published field filled by name
    EXPECT_EQ(p, root->FindComponent("Probe1"));
    EXPECT_EQ(p->Tag(), 5);
    EXPECT_EQ(p->Count(), -42);
    EXPECT_EQ(p->Mood(), pmGrumpy);
    EXPECT_TRUE(p->Active());
    EXPECT_EQ(p->Flags(), (TProbeFlags{pfRed, pfBlue}));
    EXPECT_EQ(p->Label(), "plain ansi 'quoted'");
    EXPECT_EQ(p->Title(), L"图片");
    EXPECT_EQ(p->Colour(), 0x00FF8040);
    EXPECT_EQ(p->Lines()->Count(), 2);
    EXPECT_EQ(p->Lines()->Strings(1), "第二行");
    // The count prefix in the text is consumed; only the three bytes it announces remain in the
    // property.
    EXPECT_EQ(p->Blob(), (std::vector<std::uint8_t>{0x0A, 0x0B, 0x0C}));
    EXPECT_EQ(p->Font()->Charset(), GB2312_CHARSET);
    EXPECT_EQ(p->Font()->Color(), clRed);

    // References, forward and to the root, and an event bound to the root's method.
    ASSERT_NE(root->Probe2, nullptr);
    EXPECT_EQ(root->Probe2->ClassName(), "TRzProbe");
    EXPECT_EQ(p->Buddy(), root->Probe2);
    EXPECT_EQ(root->Probe2->Buddy(), root.get());
    // OnPing was bound by name to the root's ProbePing, so calling it must reach the root and
    // record the sender.
    ASSERT_TRUE(static_cast<bool>(p->OnPing));
    p->OnPing(p);
    EXPECT_EQ(root->Pings, 1);
    EXPECT_EQ(root->LastPingSender, p);

    // Owned by the root, parented by the enclosing block.
    EXPECT_EQ(root->ComponentCount(), 5);
    ASSERT_NE(root->Panel1, nullptr);
    ASSERT_NE(root->Shape1, nullptr);
    EXPECT_EQ(root->Panel1->Parent(), root.get());
    EXPECT_EQ(root->Shape1->Parent(), root->Panel1);
    EXPECT_EQ(root->Shape1->Owner(), root.get());
    EXPECT_EQ(root->Shape1->Colour(), clBlue);
    // The lookup uses lower case although the layout says Timer1, so component names are matched
    // without regard to case.
    auto* timer = dynamic_cast<TTimer*>(root->FindComponent("timer1"));
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->Interval(), 250u);
    EXPECT_FALSE(timer->Enabled());

    // Properties were set while loading; Loaded came once, after the whole tree and the links.
    for (TPropProbe* probe : {p, static_cast<TPropProbe*>(root->Probe2)}) {
        EXPECT_EQ(probe->LoadedCalls, 1);
        // Five owned components at Loaded time means the whole tree existed before any Loaded ran.
        EXPECT_EQ(probe->OwnerComponentsAtLoaded, 5);
        EXPECT_TRUE(probe->BuddyLinkedAtLoaded);
    }
    // This flag was set while the probe was still in csLoading. The loop below checks that the
    // state was cleared afterwards on every owned component and on the root.
    EXPECT_TRUE(p->LoadingWhileSet);
    for (int i = 0; i < root->ComponentCount(); ++i)
        EXPECT_FALSE(root->Components(i)->ComponentState().Contains(csLoading)) << root->Components(i)->Name();
    EXPECT_FALSE(root->ComponentState().Contains(csLoading));
}

// Renders bytes as upper-case hex pairs for a binary block in layout text. The three-char buffer
// holds two digits and the terminator.
std::string hex(const std::vector<std::uint8_t>& bytes)
{
    std::string text;
    char pair[3];
    for (std::uint8_t b : bytes) {
        std::snprintf(pair, sizeof pair, "%02X", b);
        text += pair;
    }
    return text;
}

TEST(ToolkitLayout, PictureDataHoldsAStoredBitmap)
{
    core::Bitmap picture(2, 1);
    picture.row(0)[0] = 0x10;  // blue, green, red of the first pixel
    picture.row(0)[1] = 0x20;
    picture.row(0)[2] = 0x30;
    std::vector<std::uint8_t> bmp = core::encodeBmp24(picture.ref());
    // Picture.Data starts with the graphic's class name as a length byte followed by its
    // characters. The BMP size follows as four little-endian bytes, then the BMP file itself.
    std::vector<std::uint8_t> data{7, 'T', 'B', 'i', 't', 'm', 'a', 'p'};
    auto size = static_cast<std::uint32_t>(bmp.size());
    // Shifts of 0, 8, 16 and 24 put the least significant byte first.
    for (int i = 0; i < 4; ++i) data.push_back(static_cast<std::uint8_t>(size >> (8 * i)));
    data.insert(data.end(), bmp.begin(), bmp.end());
    std::string text = "object P: TPropProbe\n  Picture.Data = {\n    " + hex(data) + "}\nend\n";

    TOwned<TPropProbe> probe = readRoot<TPropProbe>(text);
    ASSERT_TRUE(probe);
    TBitmap* bitmap = probe->Picture()->Bitmap();
    ASSERT_EQ(bitmap->Width(), 2);
    ASSERT_EQ(bitmap->Height(), 1);
    EXPECT_EQ(bitmap->ToBitmap(), picture);
}

struct BrokenLayout {
    const char* text;
    const char* message;  // part of the error's text
};

// Each case pairs a faulty text with a fragment its error message must contain. Several include
// 'line N:' to pin the line where the reader reports the fault.
const BrokenLayout kBrokenLayouts[] = {
    {"", "line 1: 'object' expected"},
    {"object A: TPropProbe\n", "'end' expected before the end of the text"},
    {"object A: TNoSuch\nend", "Class TNoSuch not found"},
    {"object A: TGraphicControl\nend", "Class TGraphicControl cannot be created by name"},
    {"object A: TPropProbe\n  Nope = 1\nend", "line 2: Error reading A.Nope: Property Nope does not exist"},
    {"object A: TPropProbe\n  Count = 'x'\nend", "an integer is expected, not a string"},
    {"object A: TPropProbe\n  Count = 99999999999\nend", "out of range"},
    {"object A: TPropProbe\n  Count = 1.5\nend", "an integer is expected, not a number"},
    {"object A: TPropProbe\n  Mood = pmNope\nend", "Invalid property value pmNope"},
    {"object A: TPropProbe\n  Active = 1\nend", "an identifier is expected, not an integer"},
    {"object A: TPropProbe\n  Flags = [pfRed, pfPurple]\nend", "Invalid set member pfPurple"},
    {"object A: TPropProbe\n  Flags = [pfRed,]\nend", "a set member expected"},
    {"object A: TPropProbe\n  Label = 'open\nend", "unterminated string"},
    {"object A: TPropProbe\n  Label = 'a' +\nend", "a string expected after '+'"},
    {"object A: TPropProbe\n  Title = #70000\nend", "character code #70000 out of range"},
    {"object A: TPropProbe\n  Title = #\nend", "a character code expected"},
    {"object A: TPropProbe\n  Blob = { 0A0 }\nend", "odd number of hexadecimal digits"},
    {"object A: TPropProbe\n  Blob = { 0AZZ }\nend", "hexadecimal digit expected"},
    {"object A: TPropProbe\n  Blob = { 0A", "'}' expected before the end of the text"},
    {"object A: TPropProbe\n  Blob = 'text'\nend", "binary data is expected, not a string"},
    {"object A: TPropProbe\n  Blob = { 05000000 0A }\nend", "Blob count beyond its data"},
    {"object A: TPropProbe\n  Lines.Strings = ( 'a' 1 )\nend", "a list of strings is expected, not an integer"},
    {"object A: TPropProbe\n  Lines.Strings = ( 'a'\nend", "')' expected before the end of the text"},
    {"object A: TPropProbe\n  Font.Nope = 1\nend", "Property Nope does not exist"},
    {"object A: TPropProbe\n  Count.Sub = 1\nend", "Property Count does not exist"},
    {"object A: TPropProbe\n  Version = '2'\nend", "Property Version is read-only"},
    {"object A: TPropProbe\n  Buddy = 'x'\nend", "a component name is expected, not a string"},
    {"object A: TPropProbe\n  Buddy = Nobody\nend", "line 2: Error reading A.Buddy: component Nobody not found"},
    {"object A: TProbeForm\n  object P: TPropProbe\n    OnPing = NoSuchMethod\n  end\nend",
     "line 3: Error reading P.OnPing: Method NoSuchMethod not found in TProbeForm"},
    {"object A: TProbeForm\n  object P: TPropProbe\n    OnPing = BadSignature\n  end\nend",
     "Method BadSignature does not fit event OnPing"},
    {"object A: TProbeForm\n  object Probe1: TTestShape\n  end\nend", "Field Probe1 of TProbeForm cannot hold a TTestShape"},
    {"object A: TProbeForm\n  object B: TPropProbe\n  end\n  object b: TPropProbe\n  end\nend",
     "line 4: A component named b already exists"},
    {"object A: TProbeForm\n  inherited Gone: TPropProbe\n  end\nend", "Ancestor for 'Gone' not found"},
    {"object A: TPropProbe\nend\nobject B: TPropProbe\nend", "line 3: text after the final 'end'"},
    {"object A: TPropProbe\n  = 1\nend", "a property name or 'end' expected"},
    {"object A TPropProbe\nend", "line 2: '=' expected"},
    {"object A: TPropProbe\n  Count 1\nend", "'=' expected"},
    {"object A.B: TPropProbe\nend", "a name may not contain '.'"},
    {"object A: TPropProbe\n  Count = @\nend", "unexpected character '@'"},
};

// Lets gtest print a failing case by its expected message instead of its raw bytes.
void PrintTo(const BrokenLayout& c, std::ostream* os) { *os << '"' << c.message << '"'; }

class ToolkitBrokenLayouts : public ::testing::TestWithParam<BrokenLayout> {};

TEST_P(ToolkitBrokenLayouts, FailWithAClearMessageAndLeaveNothingBehind)
{
    const BrokenLayout& c = GetParam();
    // Probe and form counts are taken before reading, so a partly built component left behind by a
    // failed read shows up as a difference.
    int alive = TPropProbe::Alive;
    int forms = Screen->FormCount();
    try {
        TComponent* root = ReadComponentLayout(c.text, nullptr, nullptr, "broken");
        // This is reached only if no exception came; it frees the result so the FAIL does not also
        // leak it.
        root->Free();
        FAIL() << "read without an error";
    } catch (const EReadError& e) {
        EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << "message: " << e.what();
        // rfind at position 0 is a prefix test: the message must begin with the source name
        // followed by "line".
        EXPECT_EQ(std::string(e.what()).rfind("broken line ", 0), 0u) << "message: " << e.what();
    }
    EXPECT_EQ(TPropProbe::Alive, alive);
    EXPECT_EQ(Screen->FormCount(), forms);
}

// Names the instances Case0, Case1 and so on by index, because the messages are not valid test
// names.
INSTANTIATE_TEST_SUITE_P(Table, ToolkitBrokenLayouts, ::testing::ValuesIn(kBrokenLayouts),
                         [](const ::testing::TestParamInfo<BrokenLayout>& info) { return "Case" + std::to_string(info.index); });

TEST(ToolkitLayout, TruncatedAndMangledLayoutsFailCleanly)
{
    int alive = TPropProbe::Alive;
    int forms = Screen->FormCount();
    const std::string full = kEveryKind;
    // Any exception derived from std::exception is accepted. The counts checked at the end catch
    // components left alive.
    auto attempt = [&](const std::string& text) {
        try {
            ReadComponentLayout(text, nullptr, nullptr, "mangled")->Free();
        } catch (const std::exception&) {
            // Any clear error will do; a crash or a leak will not.
        }
    };
    // This tries every prefix of the full layout, from the empty text up to all but the last
    // character.
    for (std::size_t length = 0; length < full.size(); ++length) attempt(full.substr(0, length));
    for (char junk : {'\0', '}', '\'', '#', '(', '<', '\xFF'}) {
        // Overwrites every fifth character with each junk character in turn, breaking tokens,
        // strings and binary blocks at many points.
        for (std::size_t at = 0; at < full.size(); at += 5) {
            std::string mangled = full;
            mangled[at] = junk;
            attempt(mangled);
        }
    }
    EXPECT_EQ(TPropProbe::Alive, alive);
    EXPECT_EQ(Screen->FormCount(), forms);
}

TEST(ToolkitLayout, DeepNestingAndHugeInputAreRefused)
{
    std::string deep;
    // Two hundred nested objects must be refused with a read error.
    for (int i = 0; i < 200; ++i) deep += "object P" + std::to_string(i) + ": TTestPanel\n";
    for (int i = 0; i < 200; ++i) deep += "end\n";
    EXPECT_THROW(ReadComponentLayout(deep, nullptr), EReadError);
    // Five thousand opening parentheses test nesting inside a property value instead of between
    // objects.
    std::string nestedLists = "object A: TPropProbe\n  Lines.Strings = " + std::string(5000, '(') + "\nend";
    EXPECT_THROW(ReadComponentLayout(nestedLists, nullptr), EReadError);
    // This one string is already kMaxLayoutBytes long, so the whole text exceeds the size limit.
    std::string huge = "object A: TPropProbe\n  Label = '" + std::string(kMaxLayoutBytes, 'x') + "'\nend";
    EXPECT_THROW(ReadComponentLayout(huge, nullptr), EReadError);
}

TEST(ToolkitLayout, ReadingIntoAnInstanceOfAnotherClassIsRefused)
{
    TOwned<TForm> form(new TForm(nullptr));
    // The text names TPropProbe but the instance given is a TForm, so the read fails and adds no
    // component to the form.
    EXPECT_THROW(ReadComponentLayout("object A: TPropProbe\nend", form.get()), EReadError);
    EXPECT_EQ(form->ComponentCount(), 0);
}

TEST(ToolkitLayout, FormReadsItsLayoutFromItsResource)
{
    // The constructor reads the form's layout from its resource, so every check below is on the
    // state the constructor left.
    TOwned<TTestLayoutForm> form(new TTestLayoutForm(nullptr));
    EXPECT_EQ(form->Creates, 1);  // OnCreate, bound by name, after the whole layout
    EXPECT_EQ(form->Caption(), L"图片批处理 - AB");
    EXPECT_EQ(form->Font()->Name(), "宋体");
    EXPECT_EQ(form->Font()->Charset(), GB2312_CHARSET);
    EXPECT_EQ(form->Position(), poScreenCenter);
    ASSERT_NE(form->Probe1, nullptr);
    EXPECT_EQ(form->Probe1->Count(), 3);
    ASSERT_NE(form->Shape1, nullptr);
    // Clicking the shape must reach the form's ping counter through an event read from the layout.
    form->Shape1->Click();
    EXPECT_EQ(form->Pings, 1);

    form->Show();
    // Both the form and the windowed panel must have painted before the capture, because the panel
    // draws in its own window.
    ASSERT_TRUE(pumpUntilPainted(form->Handle()));
    ASSERT_TRUE(pumpUntilPainted(form->Panel1->Handle()));
    RECT client{};
    GetClientRect(form->Handle(), &client);
    EXPECT_EQ(client.right, 320);
    EXPECT_EQ(client.bottom, 150);
    // The shape inside the windowed panel is painted by the panel.
    core::Bitmap shot = captureClient(form->Handle());
    // These samples lie inside the panel: white background near its corner, then the shape's
    // marker and red pixels, then white again to the right of the shape.
    EXPECT_TRUE(pixelIs(shot, 8 + 1, 8 + 1, RGB(255, 255, 255)));
    EXPECT_TRUE(pixelIs(shot, 8 + 10, 8 + 12, TTestShape::Marker));
    EXPECT_TRUE(pixelIs(shot, 8 + 11, 8 + 13, RGB(255, 0, 0)));
    EXPECT_TRUE(pixelIs(shot, 8 + 10 + 40, 8 + 13, RGB(255, 255, 255)));

    // A class without a layout of its own or of an ancestor says so.
    EXPECT_THROW({ TOwned<TProbeForm> bare(new TProbeForm(nullptr)); bare->ReadLayout(); }, EResNotFound);
}

}  // namespace
