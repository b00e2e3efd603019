// Controls as they appear on screen, read back from the window: labels painted by their parent
// (transparent or not) and clicked, images from a stored picture, panel bevels, the progress
// bar, and edits with their borders and colours.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "control_testing.h"
#include "core/image/bmp.h"
#include "toolkit/edit.h"
#include "toolkit/exceptions.h"
#include "toolkit/image.h"
#include "toolkit/image_list.h"
#include "toolkit/label.h"
#include "toolkit/panel.h"
#include "toolkit/progress_bar.h"

using namespace toolkit;
using namespace control_testing;
using win_testing::colourAt;
using win_testing::pixelIs;

namespace {

// Pure green, the form colour clLime set by formLayout. Pixels of this colour show the form's
// background.
constexpr COLORREF kLime = RGB(0, 255, 0);

// Builds a 240 by 160 lime form. extra adds more form properties before the children, and children
// must already be indented object blocks.
std::string formLayout(const std::string& children, const char* extra = "")
{
    return std::string("object Form1: TForm\n  Left = 40\n  Top = 40\n  ClientWidth = 240\n  ClientHeight = 160\n"
                       "  Color = clLime\n") +
           extra + children + "end\n";
}

// --- labels ---------------------------------------------------------------------------------

TEST(ToolkitLabel, TransparentLabelShowsItsParentAroundTheTextAndAnOpaqueOneItsColour)
{
    // Label1 is transparent, with bold red 24-pixel text. Label2 is opaque blue with no caption.
    LayoutForm form(formLayout(R"(
  object Label1: TLabel
    Left = 10
    Top = 10
    Width = 120
    Height = 34
    AutoSize = False
    Transparent = True
    Caption = 'MMMM'
    Font.Color = clRed
    Font.Height = -24
    Font.Style = [fsBold]
  end
  object Label2: TLabel
    Left = 10
    Top = 60
    Width = 60
    Height = 20
    AutoSize = False
    Color = clBlue
  end
)"));
    form.show();
    core::Bitmap shot = form.capture();
    // Label1's rectangle: 10 + 120 = 130 across and 10 + 34 = 44 down.
    RECT label1{10, 10, 130, 44};
    EXPECT_GT(countColour(shot, label1, RGB(255, 0, 0), 60), 30) << "the caption is drawn in the font colour";
    EXPECT_GT(countColour(shot, label1, kLime), 1000) << "the parent shows through around the text";
    // Label2 covers 60 by 20 = 1200 pixels, all of them blue.
    EXPECT_EQ(countColour(shot, RECT{10, 60, 70, 80}, RGB(0, 0, 255)), 60 * 20) << "an opaque label fills its Color";
    // x 75 is past Label2's right edge at 70, so the form shows there.
    EXPECT_TRUE(pixelIs(shot, 75, 65, kLime));

    // Disabled text is etched in the system colours, not drawn in the font colour.
    form.find<TLabel>("Label1")->SetEnabled(false);
    shot = form.capture();
    // A disabled label draws none of its red font colour.
    EXPECT_EQ(countColour(shot, label1, RGB(255, 0, 0), 60), 0);
    EXPECT_GT(countColour(shot, label1, GetSysColor(COLOR_BTNSHADOW)), 30);
}

// A label has no window, so clicks go to the form. The form passes them on only when the point is
// inside an enabled label.
TEST(ToolkitLabel, ClickOnTheParentWindowReachesTheLabelUnlessDisabled)
{
    LayoutForm form(formLayout(R"(
  object Label1: TLabel
    Left = 20
    Top = 20
    Width = 70
    Height = 20
    AutoSize = False
    Transparent = True
    Cursor = crHandPoint
  end
)"));
    auto* label = form.find<TLabel>("Label1");
    int clicks = 0;
    label->OnClick = [&](TObject* sender) {
        EXPECT_EQ(sender, label);
        ++clicks;
    };
    form.show();
    // (30, 25) is inside the label's 20..90 by 20..40 rectangle.
    click(form->Handle(), 30, 25);
    EXPECT_EQ(clicks, 1);
    click(form->Handle(), 100, 25);  // beside it
    EXPECT_EQ(clicks, 1);
    label->SetEnabled(false);
    click(form->Handle(), 30, 25);
    EXPECT_EQ(clicks, 1);
}

// The label starts 80 wide with its right edge at 100 + 80 = 180. AutoSize shrinks or widens it to
// fit the caption and keeps that right edge fixed by moving Left.
TEST(ToolkitLabel, AutoSizeFitsTheCaptionKeepingTheRightEdgeOfRightAlignedText)
{
    LayoutForm form(formLayout(R"(
  object Label1: TLabel
    Left = 100
    Top = 10
    Width = 80
    Height = 40
    Alignment = taRightJustify
    Caption = 'abc'
  end
)"));
    auto* label = form.find<TLabel>("Label1");
    EXPECT_EQ(label->Left() + label->Width(), 180);
    EXPECT_GT(label->Width(), 0);
    EXPECT_LT(label->Width(), 80);
    EXPECT_LT(label->Height(), 40);
    int width = label->Width();
    label->SetCaption(L"abcabc");
    EXPECT_GT(label->Width(), width);
    EXPECT_EQ(label->Left() + label->Width(), 180);
    // An empty caption keeps one line's height.
    label->SetCaption(L"");
    EXPECT_GT(label->Height(), 0);
}

// --- images ---------------------------------------------------------------------------------

// Picture.Data of a 2 x 2 picture: red, green on top; blue, white below.
std::string pictureData()
{
    // Each pixel takes its bytes in blue, green, red order.
    core::Bitmap picture(2, 2);
    auto put = [&](int x, int y, COLORREF c) {
        std::uint8_t* p = picture.ref().pixel(x, y);
        p[0] = GetBValue(c);
        p[1] = GetGValue(c);
        p[2] = GetRValue(c);
    };
    put(0, 0, RGB(255, 0, 0));
    put(1, 0, RGB(0, 255, 0));
    put(0, 1, RGB(0, 0, 255));
    put(1, 1, RGB(255, 255, 255));
    std::vector<std::uint8_t> bmp = core::encodeBmp24(picture.ref());
    // The stored form of a picture: a length byte of 7, the seven characters of the class name, a
    // four-byte size, then the BMP file.
    std::vector<std::uint8_t> data = {7, 'T', 'B', 'i', 't', 'm', 'a', 'p'};
    auto size = static_cast<std::uint32_t>(bmp.size());
    // Writes the size low byte first.
    for (int i = 0; i < 4; ++i) data.push_back(static_cast<std::uint8_t>(size >> (8 * i)));
    data.insert(data.end(), bmp.begin(), bmp.end());
    // Writes the bytes as hex inside braces, starting a new indented line every 32 bytes.
    std::string hex = "{";
    for (std::size_t i = 0; i < data.size(); ++i) {
        char byte[4];
        std::snprintf(byte, sizeof byte, "%02X", data[i]);
        hex += (i % 32 == 0) ? "\n      " : "";
        hex += byte;
    }
    return hex + "}";
}

// options are Image1 property lines placed before Picture.Data.
std::string imageLayout(const char* options, const std::string& data)
{
    return formLayout(std::string(R"(
  object Image1: TImage
    Left = 10
    Top = 10
    Width = 40
    Height = 40
)") + options + "    Picture.Data = " + data + "\n  end\n");
}

// Each block builds its own form and checks pixels of the 2 by 2 picture in three display modes.
TEST(ToolkitImage, PaintsTheStoredBitmapStretchedCentredOrTransparent)
{
    std::string data = pictureData();
    {
        LayoutForm form(imageLayout("    Stretch = True\n", data));
        form.show();
        core::Bitmap shot = form.capture();
        // Stretched to 40 by 40 at (10, 10), each source pixel covers 20 by 20. (15, 15) is in the
        // red quarter, and x 55 is past the image's edge at 50.
        EXPECT_TRUE(pixelIs(shot, 15, 15, RGB(255, 0, 0)));
        EXPECT_TRUE(pixelIs(shot, 45, 15, RGB(0, 255, 0)));
        EXPECT_TRUE(pixelIs(shot, 15, 45, RGB(0, 0, 255)));
        EXPECT_TRUE(pixelIs(shot, 45, 45, RGB(255, 255, 255)));
        EXPECT_TRUE(pixelIs(shot, 55, 15, kLime));
    }
    {
        // The bottom-left pixel's colour is the transparent one.
        LayoutForm form(imageLayout("    Stretch = True\n    Transparent = True\n", data));
        form.show();
        core::Bitmap shot = form.capture();
        // The bottom-left pixel was blue, so that quarter lets the lime form show.
        EXPECT_TRUE(pixelIs(shot, 15, 45, kLime));
        EXPECT_TRUE(pixelIs(shot, 15, 15, RGB(255, 0, 0)));
    }
    {
        LayoutForm form(imageLayout("    Center = True\n", data));
        form.show();
        core::Bitmap shot = form.capture();
        // Centred, the picture sits at 10 + 19 = 29 to 30. (29, 29) is red, (30, 30) white, and
        // (12, 12) empty.
        EXPECT_TRUE(pixelIs(shot, 29, 29, RGB(255, 0, 0)));
        EXPECT_TRUE(pixelIs(shot, 30, 30, RGB(255, 255, 255)));
        EXPECT_TRUE(pixelIs(shot, 12, 12, kLime));
    }
}

TEST(ToolkitImage, AutoSizeTakesThePictureSize)
{
    // AutoSize applies while the layout is read, before the form is shown.
    LayoutForm form(imageLayout("    AutoSize = True\n", pictureData()));
    auto* image = form.find<TImage>("Image1");
    EXPECT_EQ(image->Width(), 2);
    EXPECT_EQ(image->Height(), 2);
    // Resizing the picture's bitmap resizes the image as well.
    image->Picture()->Bitmap()->SetSize(30, 20);
    EXPECT_EQ(image->Width(), 30);
    EXPECT_EQ(image->Height(), 20);
}

TEST(ToolkitImage, BadStoredPicturesFailTheLayoutWithAnError)
{
    const char* bad[] = {
        "{07544269746D6170}",                     // no byte count
        "{075442697400}",                         // the class name cut short
        "{0554436F6C6F0000000000}",               // a graphic class that is not known
        "{07544269746D6170E8030000424D}",         // a count beyond the data
        "{07544269746D61700D000000424D0D00000000000000000000}",  // a BMP cut short in its header
    };
    for (const char* data : bad) {
        SCOPED_TRACE(data);
        // Building the form must throw while it reads the picture data.
        EXPECT_THROW(LayoutForm form(imageLayout("", data)), Exception);
    }
}

// --- image lists --------------------------------------------------------------------------

TEST(ToolkitImageList, MaskColourPixelsStayTransparentWhenDrawn)
{
    // Every image in the list is 4 by 4.
    TOwned<TImageList> images(new TImageList(nullptr));
    images->SetWidth(4);
    images->SetHeight(4);
    // A strip of two images: red with a magenta corner, then blue.
    TBitmap strip(8, 4);
    strip.Canvas()->Brush()->SetColor(clRed);
    strip.Canvas()->FillRect(RECT{0, 0, 4, 4});
    strip.Canvas()->Brush()->SetColor(clBlue);
    strip.Canvas()->FillRect(RECT{4, 0, 8, 4});
    strip.Canvas()->SetPixel(0, 0, clFuchsia);
    // The 8-pixel strip splits into two 4-pixel images. AddMasked returns 0, the index of the
    // first one added.
    EXPECT_EQ(images->AddMasked(&strip, clFuchsia), 0);
    EXPECT_EQ(images->Count(), 2);
    EXPECT_EQ(strip.Canvas()->Pixels(0, 0), clFuchsia) << "the caller's bitmap is left as it was";

    TBitmap target(20, 10);
    target.Canvas()->Brush()->SetColor(clLime);
    target.Canvas()->FillRect(RECT{0, 0, 20, 10});
    // Image 0 at (2, 2): its fuchsia corner lands on (2, 2) and stays lime, while (3, 3) is red.
    images->Draw(target.Canvas(), 2, 2, 0);
    images->Draw(target.Canvas(), 10, 2, 1);
    images->Draw(target.Canvas(), 10, 2, 7);  // no such image: nothing
    EXPECT_EQ(target.Canvas()->Pixels(2, 2), clLime);
    EXPECT_EQ(target.Canvas()->Pixels(3, 3), clRed);
    // Image 1 covers x 10 to 13, so x 15 keeps the background.
    EXPECT_EQ(target.Canvas()->Pixels(10, 2), clBlue);
    EXPECT_EQ(target.Canvas()->Pixels(15, 2), clLime);

    TBitmap copy;
    // Copies image 1 out as a 4 by 4 bitmap.
    images->GetBitmap(1, &copy);
    EXPECT_EQ(copy.Width(), 4);
    EXPECT_EQ(copy.Canvas()->Pixels(1, 1), clBlue);
    images->SetWidth(8);  // a new size empties the list
    EXPECT_EQ(images->Count(), 0);
}

// --- panels ---------------------------------------------------------------------------------

TEST(ToolkitPanel, PaintsOuterBevelBorderInnerBevelAndColour)
{
    // Panel1 is 100 by 60 with rings from the outside in: a 2-pixel raised outer bevel, a 3-pixel
    // border, and a 2-pixel lowered inner bevel. Panel2 has no bevel and draws on its parent's
    // background.
    LayoutForm form(formLayout(R"(
  object Panel1: TPanel
    Left = 10
    Top = 10
    Width = 100
    Height = 60
    BevelOuter = bvRaised
    BevelInner = bvLowered
    BevelWidth = 2
    BorderWidth = 3
    Color = $00C0A080
    Caption = 'P'
  end
  object Panel2: TPanel
    Left = 120
    Top = 10
    Width = 60
    Height = 60
    BevelOuter = bvNone
    Color = clBlue
    ParentBackground = True
  end
)"));
    form.show();
    core::Bitmap shot = form.capture();
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF dark = GetSysColor(COLOR_BTNSHADOW);
    // A COLORREF keeps red in the low byte, so $00C0A080 is RGB(0x80, 0xA0, 0xC0).
    const COLORREF face = RGB(0x80, 0xA0, 0xC0);
    // Offsets inside Panel1 (x 0..99, y 0..59): outer bevel at 0-1 and 98-99; border at 2-4 and
    // 95-97 (55-57 at the bottom); inner bevel at 5-6 and 93-94 (53-54 at the bottom); inside from
    // 7.
    struct Expect {
        int x, y;
        COLORREF colour;
    } expected[] = {
        {0, 30, light}, {1, 0, light},  {50, 1, light},                   // outer bevel, raised: light top-left
        {99, 30, dark}, {50, 59, dark}, {98, 58, dark},                   // and dark bottom-right
        {2, 30, face},  {4, 4, face},   {95, 55, face},                   // the border ring in the panel's colour
        {5, 30, dark},  {6, 6, dark},                                     // inner bevel, lowered: dark top-left
        {94, 30, light}, {50, 53, light},                                 // and light bottom-right
        {10, 10, face}, {85, 45, face},                                   // the inside
    };
    // Panel1 sits at (10, 10), so each offset is shifted by 10.
    for (const Expect& e : expected) EXPECT_TRUE(pixelIs(shot, 10 + e.x, 10 + e.y, e.colour)) << e.x << "," << e.y;
    // The caption 'P' is drawn around the panel's centre at (60, 40).
    EXPECT_GT(countColour(shot, RECT{40, 30, 80, 50}, GetSysColor(COLOR_BTNTEXT)), 5) << "the caption";
    // A panel on its parent's background shows the parent's colour, not its own.
    EXPECT_TRUE(pixelIs(shot, 150, 40, kLime));
    form.find<TPanel>("Panel2")->SetParentBackground(false);
    EXPECT_TRUE(pixelIs(form.capture(), 150, 40, RGB(0, 0, 255)));
}

// --- progress bar ---------------------------------------------------------------------------

TEST(ToolkitProgressBar, ShowsItsPositionAndKeepsItWithoutAWindow)
{
    // The bar is hidden, so it has no window until it is shown. Its position is kept and clamped
    // without a window.
    LayoutForm form(formLayout(R"(
  object Progress1: TProgressBar
    Left = 20
    Top = 20
    Width = 200
    Height = 16
    Smooth = True
    Max = 100
    Visible = False
  end
)"));
    auto* bar = form.find<TProgressBar>("Progress1");
    form.show();
    EXPECT_FALSE(bar->HandleAllocated()) << "a hidden bar has no window yet";
    // 150 is above Max 100 and is clamped to 100.
    bar->SetPosition(150);
    EXPECT_EQ(bar->Position(), 100);
    bar->SetPosition(50);
    bar->SetVisible(true);
    ASSERT_TRUE(bar->HandleAllocated());
    EXPECT_EQ(SendMessageW(bar->Handle(), PBM_GETPOS, 0, 0), 50);
    core::Bitmap shot = form.capture();
    // At 50 of 100, the left half (x 20 to 120) is filled. x 70 is filled and x 170 is empty,
    // halfway down the 16-pixel bar.
    COLORREF filled = colourAt(shot, 20 + 50, 28);
    COLORREF empty = colourAt(shot, 20 + 150, 28);
    EXPECT_NE(filled, empty);
    bar->SetPosition(100);
    shot = form.capture();
    // At Max the whole bar is filled, so x 170 matches the filled colour.
    EXPECT_EQ(colourAt(shot, 20 + 150, 28), filled);

    // Step and StepIt; past Max it starts again from Min, window or not.
    bar->SetStep(30);
    // 100 + 30 passes Max, so the position wraps back toward Min.
    bar->StepIt();
    int withWindow = bar->Position();
    // A bar with no parent and no window, stepped the same way, must land on the same position.
    TOwned<TProgressBar> loose(new TProgressBar(nullptr));
    loose->SetParams(100, 0, 100);
    loose->SetStep(30);
    loose->StepIt();
    EXPECT_EQ(loose->Position(), withWindow);
    EXPECT_LT(withWindow, 100);
}

// --- edits ----------------------------------------------------------------------------------

TEST(ToolkitEdit, BorderStyleAndCtl3DChooseTheFrameAndColoursAreHonoured)
{
    // Plain1 has the default Ctl3D frame, Flat1 has Ctl3D off, and Bare1 has no border with its
    // own colours.
    LayoutForm form(formLayout(R"(
  object Plain1: TEdit
    Left = 10
    Top = 10
    Width = 100
    AutoSize = False
    Height = 21
  end
  object Flat1: TEdit
    Left = 10
    Top = 40
    Width = 100
    Height = 21
    AutoSize = False
    Ctl3D = False
  end
  object Bare1: TEdit
    Left = 10
    Top = 70
    Width = 100
    Height = 19
    BorderStyle = bsNone
    Color = clYellow
    Font.Color = clBlue
    Text = 'x'
  end
)"));
    form.show();
    // The system edit draws a plain border itself (it takes WS_BORDER off the window): the
    // frames are told apart by their pixels.
    EXPECT_TRUE(GetWindowLongW(form.find<TEdit>("Plain1")->Handle(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    EXPECT_FALSE(GetWindowLongW(form.find<TEdit>("Flat1")->Handle(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    core::Bitmap frames = form.capture();
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    // The left column of Plain1 at y 20 is the outer shadow ring, and (11, 21) is the dark inner
    // ring.
    EXPECT_TRUE(pixelIs(frames, 10, 20, GetSysColor(COLOR_BTNSHADOW))) << "the sunken 3-D edge";
    EXPECT_TRUE(pixelIs(frames, 11, 21, GetSysColor(COLOR_3DDKSHADOW)));
    // Flat1's left column at y 50, inside its 40..61 rows.
    COLORREF flatEdge = colourAt(frames, 10, 50);
    EXPECT_NE(flatEdge, window) << "a one-pixel line";
    EXPECT_NE(flatEdge, kLime);
    EXPECT_EQ(colourAt(frames, 11, 50), window) << "and only one pixel";
    // (10, 80) is already inside Bare1, because it has no frame.
    EXPECT_TRUE(pixelIs(frames, 10, 80, RGB(255, 255, 0))) << "no border at all";
    // A borderless edit keeps the height the layout gave it.
    EXPECT_EQ(form.find<TEdit>("Bare1")->Height(), 19);
    core::Bitmap shot = form.capture();
    EXPECT_TRUE(pixelIs(shot, 100, 80, RGB(255, 255, 0))) << "the edit's Color fills it";
    // The 'x' near Bare1's left edge, drawn in the font's blue.
    EXPECT_GT(countColour(shot, RECT{10, 70, 30, 89}, RGB(0, 0, 255), 60), 0) << "the text in the font colour";
}

TEST(ToolkitEdit, TypingFiresOnChangeAndTextFollows)
{
    // An edit with only a position; everything else is default.
    LayoutForm form(formLayout("  object Edit1: TEdit\n    Left = 10\n    Top = 10\n  end\n"));
    auto* edit = form.find<TEdit>("Edit1");
    int changes = 0;
    edit->OnChange = [&](TObject*) { ++changes; };
    edit->SetText(L"before the window");  // no window yet: the control tells itself
    EXPECT_EQ(changes, 1);
    form.show();
    edit->SetSelStart(static_cast<int>(edit->Text().size()));  // focused, it had all selected
    // The character goes in at the caret, at the end, and fires OnChange once.
    SendMessageW(edit->Handle(), WM_CHAR, L'!', 1);
    EXPECT_EQ(edit->Text(), L"before the window!");
    EXPECT_EQ(changes, 2);
    edit->SetText(L"1,000");
    EXPECT_EQ(changes, 3);
    // With MaxLength 3, only the first three of the six typed characters are kept.
    edit->SetMaxLength(3);
    edit->SetText(L"");
    for (wchar_t c : std::wstring(L"abcdef")) SendMessageW(edit->Handle(), WM_CHAR, c, 1);
    EXPECT_EQ(edit->Text(), L"abc");
}

TEST(ToolkitMemo, LinesAreTheTextSplitAtLineBreaks)
{
    // The memo starts with two lines, 'first' and an empty one, and both scroll bars.
    LayoutForm form(formLayout(R"(
  object Memo1: TMemo
    Left = 10
    Top = 10
    Width = 150
    Height = 80
    ScrollBars = ssBoth
    Lines.Strings = (
      'first'
      '')
  end
)"));
    auto* memo = form.find<TMemo>("Memo1");
    TStrings* lines = memo->Lines();
    EXPECT_EQ(lines->Count(), 2);
    form.show();
    LONG style = GetWindowLongW(memo->Handle(), GWL_STYLE);
    EXPECT_TRUE(style & ES_MULTILINE);
    EXPECT_TRUE((style & WS_VSCROLL) && (style & WS_HSCROLL));
    lines->Add("third");
    // Each line ends with CR LF in the window text, including the empty one.
    EXPECT_EQ(windowText(memo->Handle()), L"first\r\n\r\nthird\r\n");
    lines->Delete(0);
    lines->Insert(0, "a\nb");  // a line holding a break becomes two
    // After deleting 'first' the lines are '', 'third'. Inserting "a\nb" at 0 gives a, b, '',
    // third: four lines.
    EXPECT_EQ(lines->Count(), 4);
    EXPECT_EQ(lines->Strings(1), "b");
    memo->SetText(L"x\ny\r\n");
    // Both \n and \r\n break lines, and a trailing break adds no empty line, so this gives two
    // lines.
    EXPECT_EQ(lines->Count(), 2);
    EXPECT_EQ(lines->Strings(1), "y");
    lines->Clear();
    EXPECT_EQ(memo->Text(), L"");
}

}  // namespace
