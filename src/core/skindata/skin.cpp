// The skin loader: package and description to skin elements, caption buttons and colours.
#include "core/skindata/skin.h"

#include <algorithm>
#include <utility>

#include "core/error.h"
#include "core/image/blit.h"
#include "core/image/bmp.h"
#include "core/image/gradient.h"
#include "core/image/nine_slice.h"
#include "core/image/transform.h"

namespace core {

namespace {

constexpr const char* kPersonality = "Personality";

std::string upperAscii(std::string text)
{
    for (char& ch : text)
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    return text;
}

// Tile is 0 or 1; readers differ in what a larger value means.
std::int32_t limitTile(std::int32_t tile, std::int32_t above1)
{
    return tile > 1 ? above1 : tile;
}

// Copies `area` of `source` to (x, y) of `target`. Parts of `area` outside the source are left
// out, and what remains keeps its place relative to (x, y).
void copyArea(const BitmapRef& source, const Rect& area, const BitmapRef& target, int x, int y)
{
    const Rect have = intersect(area, Rect{0, 0, source.width, source.height});
    if (have.empty()) return;
    copyPixels(subView(source, have), target, x + have.left - area.left, y + have.top - area.top);
}

// Draws cell `cell` of the element as a nine-slice (cells side by side, middle stretched) over
// `area` of the target, with magenta transparent when `transparent`.
void drawElementCell(const TDataSkinObject& element, int cell, const BitmapRef& target, const Rect& area,
                     bool transparent)
{
    if (area.empty() || element.Bitmap.empty()) return;
    const Bitmap drawn = elementPiece(element, area.width(), area.height(), ElementFrame{element.Frame, cell});
    if (transparent)
        copyTransparent(drawn.ref(), target, area.left, area.top);
    else
        copyPixels(drawn.ref(), target, area.left, area.top);
}

}  // namespace

TSkin::TSkin(SkinEnvironment environment)
    : env_(std::move(environment)), reader_(env_.showMessage)
{
}

const SystemColours& TSkin::systemColours() const
{
    return env_.systemColours ? *env_.systemColours : classicSystemColours();
}

Colour TSkin::TitleColour() const
{
    return ColourScheme::TitleColour(TopBorder->Bitmap.ref(), TopBorder->Frame);
}

// ---------------------------------------------------------------------------------------------
// Loading

bool TSkin::LoadSkin(std::span<const std::uint8_t> skinFile) { return load(skinFile, true); }

bool TSkin::loadExpandedSkin(std::span<const std::uint8_t> package) { return load(package, false); }

bool TSkin::load(std::span<const std::uint8_t> bytes, bool compressed)
{
    NoSkin = 1;
    // The package and the description live for this load only, whatever way it ends.
    struct EndLoad {
        TSkin& skin;
        ~EndLoad() { skin.endLoad(); }
    } endLoad{*this};

    reader_ = TSkinReader(env_.showMessage);
    if (!(compressed ? reader_.LoadPackage(bytes) : reader_.loadExpanded(bytes))) return false;

    std::vector<std::uint8_t> description;
    std::string descriptionName;
    reader_.FindEntry(".ini", description, descriptionName);
    ini_.LoadFromStream(std::span<const std::uint8_t>(description));
    ReadSkinSections();
    return true;
}

void TSkin::endLoad()
{
    reader_ = TSkinReader(env_.showMessage);
    ini_ = TQuickIni();
    sections_ = {};
}

void TSkin::ReadSkinSections()
{
    sections_ = ini_.ReadSections();
    SkinName = iniString("TitlebarSkin", "SkinName");
    readBorders();
    // The element readers default their text colours to the ButtonText entry, so the colours
    // come first, wherever the Colours section stands in the file.
    ReadColours([this](const std::string& section, const std::string& key) { return iniString(section, key); },
                sections_);
    readSysButtons();
    readButtons();
    readTitle();
    ReadPictureElement(Progress, "Progress");
    ReadElement(ProgressChunk, "Progress.Chunk");
    readMenuBar();
    ReadElement(GroupBoxEdge, "GroupBoxEdge");
    ReadBoxLabelElement(GroupBox, "GroupBox");
    ReadBorderElement(Tabs, "Tabs", "Border");
    ReadElement(StatusBarEdges, "StatusBarEdges");
    ReadElement(TabPane, "Tab.Pane");
    if (TabPane) {
        // The tab painter draws the pane's edges around the page in a fixed 4-pixel band.
        SkinMargins& m = TabPane->Margins;
        m.LeftWidth = std::min(m.LeftWidth, 4);
        m.TopHeight = std::min(m.TopHeight, 4);
        m.RightWidth = std::min(m.RightWidth, 4);
        m.BottomHeight = std::min(m.BottomHeight, 4);
    }
    ReadElement(ToolBars, "ToolBars");
    ReadBorderElement(ComboButton, "ComboButton", "");
    ReadElement(SunkEdge, "SunkEdge");
    if (ComboButton && !ComboButton->Bitmap.empty()) {
        // The combo button for right-to-left layout.
        ComboButton->Bitmap2 = SkinPicture(ComboButton->Bitmap.converted(PixelFormat::Bgr24), 24);
        MirrorBitmap(ComboButton->Bitmap2);
    }
    ReadElement(ExtraImages, "ExtraImages");
    ReadElement(Headerbar, "Headerbar");
    ReadElement(MenuItem, "MenuItem");
    ReadElement(MenuBackground, "MenuBackground");
    ReadElement(Scrollbar, "Scrollbar");
    ReadElement(HorzScroll, "HorzScroll");
    ReadElement(VertScroll, "VertScroll");
    ReadElement(HorzScrollThumb, "HorzScrollThumb");
    ReadElement(VertScrollThumb, "VertScrollThumb");
    ReadElement(TrackbarThumbHorz, "Trackbar.ThumbHorz");
    ReadElement(TrackbarThumbVert, "Trackbar.ThumbVert");
    ReadElement(TrackbarThumbLeft, "Trackbar.ThumbLeft");
    ReadElement(TrackbarThumbRight, "Trackbar.ThumbRight");
    ReadElement(TrackbarThumbUp, "Trackbar.ThumbUp");
    ReadElement(TrackbarThumbDown, "Trackbar.ThumbDown");
    ReadBorderElement(UpDownHorz, "UpDown.Horz", "GlyphImage");
    ReadBorderElement(UpDownVert, "UpDown.Vert", "GlyphImage");
    ReadElement(Track, "Track");
    ReadElement(TrackVert, "TRACKVERT");
    if (!Track) readTrackFallback(Track, "TRACK");
    if (!TrackVert) readTrackFallback(TrackVert, "TRACKVERT");

    fixFrameCounts();
    buildComboFaces();
    buildComboArrow();
    buildToolbarGradient();
    Colours[ColourSlot::TitleColour] = TitleColour();
    FaceBrushColour = FaceBrush(systemColours());
    sections_ = {};
    NoSkin = 0;
}

std::string TSkin::iniString(const std::string& section, const std::string& key) const
{
    return ini_.ReadString(section, key, "");
}

std::int32_t TSkin::iniInteger(const std::string& section, const std::string& key, std::int32_t fallback) const
{
    return ini_.ReadInteger(section, key, fallback);
}

void TSkin::LoadSkinBitmap(SkinPicture& bitmap, const std::string& fileName)
{
    bitmap.clear();
    // Skins written on any system may name a picture with a folder; the package holds file
    // names only.
    const std::size_t cut = fileName.find_last_of("\\/:");
    const std::string name = cut == std::string::npos ? fileName : fileName.substr(cut + 1);
    const std::size_t dot = name.rfind('.');
    // The extension is compared as written: a picture named "X.BMP" in the description is not
    // loaded, as it never was by the skins this format comes from.
    if (name.empty() || dot == std::string::npos || name.compare(dot, std::string::npos, ".bmp") != 0) return;

    std::vector<std::uint8_t> bytes;
    if (!reader_.ExtractEntry(name, bytes) || bytes.empty()) return;
    try {
        bitmap = SkinPicture(decodeBmp(bytes, name), bmpFileBitDepth(bytes));
    } catch (const Error&) {
        // A damaged picture is treated like a missing one: the element falls back to its plain
        // look instead of the whole skin failing half-built.
    }
}

// ---------------------------------------------------------------------------------------------
// Element readers

void TSkin::readMarginsStyleTrans(TDataSkinObject& element, const std::string& section) const
{
    element.Style = iniInteger(section, "Style", 0);
    element.Margins.LeftWidth = iniInteger(section, "LeftWidth", 0);
    element.Margins.RightWidth = iniInteger(section, "RightWidth", 0);
    element.Margins.TopHeight = iniInteger(section, "TopHeight", 0);
    element.Margins.BottomHeight = iniInteger(section, "BottomHeight", 0);
    element.Trans = iniInteger(section, "Trans", 0);
}

void TSkin::readStateColours(TDataSkinObject& element, const std::string& section) const
{
    element.NormalColour = iniInteger(section, "NormalColour", -1);
    element.MouseOverColour = iniInteger(section, "MouseOverColour", -1);
    element.PressedColour = iniInteger(section, "PressedColour", -1);
    const Colour buttonText = Colours[ColourSlot::ButtonText];
    element.NormalColour2 = ColourOrDefault(iniString(section, "NormalColour2"), buttonText);
    element.MouseOverColour2 = ColourOrDefault(iniString(section, "MouseOverColour2"), buttonText);
    element.PressedColour2 = ColourOrDefault(iniString(section, "PressedColour2"), buttonText);
}

void TSkin::ReadElement(std::unique_ptr<TDataSkinObject>& slot, const std::string& section)
{
    slot.reset();
    const std::string picture = iniString(section, "Image");
    if (picture.empty()) return;
    auto element = std::make_unique<TDataSkinObject>(section);
    LoadSkinBitmap(element->Bitmap, picture);
    readMarginsStyleTrans(*element, section);
    element->Frame = iniInteger(section, "Frame", 0);
    element->Tile = limitTile(iniInteger(section, "Tile", 0), 0);
    readStateColours(*element, section);
    slot = std::move(element);
}

void TSkin::ReadBorderElement(std::unique_ptr<TDataSkinBorder>& slot, const std::string& section,
                              const std::string& secondKey)
{
    slot.reset();
    const std::string picture = iniString(section, "Image");
    if (picture.empty()) return;
    auto element = std::make_unique<TDataSkinBorder>(section);
    LoadSkinBitmap(element->Bitmap, picture);
    if (!secondKey.empty()) {
        const std::string second = iniString(section, secondKey);
        if (!second.empty()) LoadSkinBitmap(element->Bitmap2, second);
    }
    readMarginsStyleTrans(*element, section);
    element->Tile = limitTile(iniInteger(section, "Tile", 0), 0);
    readStateColours(*element, section);
    slot = std::move(element);
}

void TSkin::ReadPictureElement(std::unique_ptr<TDataSkinBorder>& slot, const std::string& section)
{
    slot.reset();
    const std::string picture = iniString(section, "Bitmap");
    if (picture.empty()) return;
    auto element = std::make_unique<TDataSkinBorder>(section);
    LoadSkinBitmap(element->Bitmap, picture);
    readMarginsStyleTrans(*element, section);
    element->Tile = limitTile(iniInteger(section, "Tile", 0), 1);
    slot = std::move(element);
}

void TSkin::ReadBoxLabelElement(std::unique_ptr<TDataSkinBoxLabel>& slot, const std::string& section)
{
    slot.reset();
    const std::string picture = iniString(section, "Image");
    if (picture.empty()) return;
    auto element = std::make_unique<TDataSkinBoxLabel>(section);
    LoadSkinBitmap(element->Bitmap, picture);
    readMarginsStyleTrans(*element, section);
    element->Tile = limitTile(iniInteger(section, "Tile", 0), 0);
    readStateColours(*element, section);
    element->BackgroundAlignment = iniInteger(section, "BackgroundAlignment", 0);
    element->BackgroundLeftShift = iniInteger(section, "BackgroundLeftShift", 0);
    element->BackgroundRightShift = iniInteger(section, "BackgroundRightShift", 0);
    slot = std::move(element);
}

// ---------------------------------------------------------------------------------------------
// The fixed elements

void TSkin::readBorders()
{
    struct Border {
        TDataSkinBorder* element;
        const char* name;
        bool vertical;  // Left and Right are vertical strips, Top and Bottom horizontal ones
    };
    const Border borders[] = {{LeftBorder.get(), "Left", true},
                              {RightBorder.get(), "Right", true},
                              {TopBorder.get(), "Top", false},
                              {BottomBorder.get(), "Bottom", false}};
    for (const Border& b : borders) {
        const std::string n = b.name;
        TDataSkinBorder& e = *b.element;
        e = TDataSkinBorder(n);
        // The two keys name the fixed ends along the strip, whichever way it runs.
        const std::int32_t start = iniInteger(kPersonality, n + "TopHeight", 0);
        const std::int32_t end = iniInteger(kPersonality, n + "BotHeight", 0);
        if (b.vertical) {
            e.Margins.TopHeight = start;
            e.Margins.BottomHeight = end;
        } else {
            e.Margins.LeftWidth = start;
            e.Margins.RightWidth = end;
        }
        e.Frame = iniInteger(kPersonality, n + "Frame", 1);
        // Here Tile holds the Stretch setting: 1 stretches the middle, anything else tiles it.
        e.Tile = limitTile(iniInteger(kPersonality, n + "Stretch", 1), 1);
        e.Trans = iniInteger(kPersonality, n + "Trans", 1);
        LoadSkinBitmap(e.Bitmap, iniString(kPersonality, n));
    }
}

void TSkin::readButtons()
{
    const std::string section = "Buttons";
    TDataSkinButton& b = *Buttons;
    b = TDataSkinButton(section);
    b.Margins.LeftWidth = iniInteger(section, "LeftWidth", 0);
    b.Margins.RightWidth = iniInteger(section, "RightWidth", 0);
    b.Margins.TopHeight = iniInteger(section, "TopHeight", 0);
    b.Margins.BottomHeight = iniInteger(section, "BottomHeight", 0);
    b.Trans = iniInteger(section, "Trans", 0);
    b.Tile = limitTile(iniInteger(section, "Tile", 0), 0);
    LoadSkinBitmap(b.Bitmap, iniString(section, "Bitmap"));
    LoadSkinBitmap(b.CheckButton, iniString(section, "CheckButton"));
    LoadSkinBitmap(b.RadioButton, iniString(section, "RadioButton"));
    b.RadioButtonFrame = iniInteger(section, "RadioButtonFrame", 0);
    b.CheckButtonFrame = iniInteger(section, "CheckButtonFrame", 0);
    b.HasNormalColour2 = iniString(section, "NormalColour2").empty() ? 0 : 1;
    b.HasMouseOverColour2 = iniString(section, "MouseOverColour2").empty() ? 0 : 1;
    b.HasPressedColour2 = iniString(section, "PressedColour2").empty() ? 0 : 1;
    readStateColours(b, section);
}

void TSkin::readTitle()
{
    TDataSkinTitle& t = *Title;
    t = TDataSkinTitle("Title");
    LoadSkinBitmap(t.Bitmap, iniString(kPersonality, "TextBack"));
    t.Margins.LeftWidth = iniInteger(kPersonality, "TextShift", 0);
    t.Margins.TopHeight = iniInteger(kPersonality, "TextShiftVert", 0);
    t.Margins.RightWidth = iniInteger(kPersonality, "TextRightClip", 0);
    t.TextAlignment = iniInteger(kPersonality, "TextAlignment", 0);
    t.Textbackground = iniInteger(kPersonality, "Textbackground", 0);
    t.TXTBackleft = iniInteger(kPersonality, "TXTBackleft", 0);
    t.TXTBackRight = iniInteger(kPersonality, "TXTBackRight", 0);
    t.FontHeight = iniInteger("Fonts", "FontHeight", 14);
    // A text colour counts only when all three channels are given.
    auto textColour = [this](const std::string& prefix) {
        const std::int32_t r = iniInteger(kPersonality, prefix + "R", -1);
        const std::int32_t g = iniInteger(kPersonality, prefix + "G", -1);
        const std::int32_t b = iniInteger(kPersonality, prefix + "B", -1);
        if (r < 0 || g < 0 || b < 0) return TDataSkinTitle::kNoTextColour;
        return rgb(r % 256, g % 256, b % 256);
    };
    t.ActiveText = textColour("ActiveText");
    t.InActiveText = textColour("InActiveText");
}

void TSkin::readMenuBar()
{
    MenuBarElement.reset();
    const std::string picture = iniString(kPersonality, "menuBar");
    if (picture.empty()) return;
    auto e = std::make_unique<TDataSkinObject>("MenuBar");
    LoadSkinBitmap(e->Bitmap, picture);
    e->Tile = limitTile(iniInteger(kPersonality, "TileMenu", 1), 1);
    e->Margins.LeftWidth = iniInteger(kPersonality, "TileLeftMenu", 1);
    e->Margins.RightWidth = iniInteger(kPersonality, "TileRightMenu", 1);
    MenuBarElement = std::move(e);
}

// ---------------------------------------------------------------------------------------------
// Caption buttons

void TSkin::readSysButtons()
{
    SysButtons.clear();
    bool remembered = false;  // a maximise button shown while not maximised was seen
    std::int32_t sharedX = 0, sharedY = 0;
    for (const std::string& section : sections_) {
        const std::string upper = upperAscii(section);
        if (upper.rfind("BUTTON", 0) != 0 || upper == "BUTTON" || upper == "BUTTONS" ||
            upper == "BUTTON.RADIO" || upper == "BUTTON.CHECKBOX")
            continue;
        // A button without an action is only kept when the skin says when it shows.
        if (iniInteger(section, "Action", 0) == caNone && iniInteger(section, "Visibility", -1) != bvAlways) continue;

        auto b = std::make_unique<TDataSkinSysButton>(upper);
        b->Action = iniInteger(section, "Action", 0);
        b->Align = iniInteger(section, "Align", 0);
        b->Xcoord = iniInteger(section, "Xcoord", 0);
        b->Ycoord = iniInteger(section, "Ycoord", 0);
        b->Visibility = iniInteger(section, "Visibility", 0);
        b->Visibility1 = iniInteger(section, "Visibility1", b->Action == caNone ? bvNone : bvAlways);
        // A context-help button sits where the maximise button of a normal window does: the two
        // never show together (a window with the help button has no maximise box).
        if (b->Action == caMaximize && b->Visibility == bvNotMaximized) {
            remembered = true;
            sharedX = b->Xcoord;
            sharedY = b->Ycoord;
        } else if (b->Action == caContextHelp && remembered) {
            b->Xcoord = sharedX;
            b->Ycoord = sharedY;
        }
        b->CombineOp = iniInteger(section, "CombineOp", -1);
        b->Frame = iniInteger(section, "frame", 0);
        LoadSkinBitmap(b->Bitmap, iniString(section, "ButtonImage"));
        if (b->Frame == 0) {
            // No cell count given: a strip more than 3.8 times as wide as high holds six cells,
            // a squarer one three.
            b->Frame = 6;
            if (!b->Bitmap.empty())
                b->Frame = static_cast<double>(b->Bitmap.width()) / b->Bitmap.height() <= 3.8 ? 3 : 6;
            if (b->Action < caClose) b->Frame = 6;
            // The system menu buttons show the window's own small icon instead.
            if (showsWindowIcon(b->Action)) b->Bitmap.clear();
        }
        SysButtons.push_back(std::move(b));
    }
    readMdiButtons();
}

void TSkin::readMdiButtons()
{
    // The minimise, restore and close buttons of a maximised MDI child, in the menu bar.
    const std::size_t first = SysButtons.size();
    for (int i = 0; i < 3; ++i) {
        auto b = std::make_unique<TDataSkinSysButton>("MDICONTROLS");
        b->Action = caMdiMinimize + i;
        b->Align = baMenuBar;
        b->Visibility = b->Visibility1 = bvMdiMaximized;
        b->Frame = 4;
        SysButtons.push_back(std::move(b));
    }
    SkinPicture picture;
    LoadSkinBitmap(picture, iniString("MDICONTROLS", "Image"));
    if (picture.empty()) return;
    // Twelve cells: four states for each of the three buttons.
    const int w = picture.width() / 12;
    const int h = picture.height();
    for (int i = 0; i < 3; ++i) {
        TDataSkinSysButton& b = *SysButtons[first + static_cast<std::size_t>(i)];
        if (w > 0) {
            Bitmap piece(4 * w, h);
            copyArea(picture.ref(), Rect{4 * w * i, 0, 4 * w * (i + 1), h}, piece.ref(), 0, 0);
            b.Bitmap = SkinPicture(std::move(piece), 24);
        }
        b.Xcoord = (w + 4) * (3 - i);
    }
}

// ---------------------------------------------------------------------------------------------
// After the sections

void TSkin::readTrackFallback(std::unique_ptr<TDataSkinObject>& slot, const char* resourceName)
{
    if (!env_.resources) return;
    std::optional<SkinPicture> picture = env_.resources->bitmap(resourceName);
    if (!picture) return;
    auto e = std::make_unique<TDataSkinObject>(resourceName);
    e->Bitmap = std::move(*picture);
    e->Margins = SkinMargins{3, 3, 3, 3};
    e->Frame = 1;
    slot = std::move(e);
}

void TSkin::fixFrameCounts()
{
    // What the painters draw decides the cell count, whatever the skin says.
    auto set = [](auto& slot, std::int32_t frames) {
        if (slot) slot->Frame = frames;
    };
    set(Buttons, 5);
    set(Title, 2);
    if (Progress) Progress->Frame = Progress->Style != 0 ? 1 : 2;
    set(MenuBarElement, 2);
    set(GroupBoxEdge, 2);
    set(ToolbarGradient, 1);
    set(TabPane, 1);
    set(GroupBox, 1);
    set(MenuBackground, 1);
    set(StatusBarEdges, 3);
    set(ComboButton, 4);
    set(SunkEdge, 4);
    set(HorzScroll, 4);
    set(VertScroll, 4);
    for (auto* slot : {&ToolBars, &ExtraImages, &MenuItem, &TrackbarThumbHorz, &TrackbarThumbVert,
                       &TrackbarThumbLeft, &TrackbarThumbRight, &TrackbarThumbUp, &TrackbarThumbDown})
        set(*slot, 5);
    set(Tabs, 5);
    // A cell count below 1 means "not given" here as well as 0 does.
    if (Headerbar && Headerbar->Frame < 1) Headerbar->Frame = 5;
    set(UpDownHorz, 8);
    set(UpDownVert, 8);
    set(Scrollbar, 23);
    if (HorzScrollThumb) HorzScrollThumb->Frame = iniInteger("HorzScrollThumb", "FrameCount", 3);
    if (VertScrollThumb) VertScrollThumb->Frame = iniInteger("VertScrollThumb", "FrameCount", 3);

    // Check and radio pictures without a count: 13-pixel cells in a low strip, 16-pixel cells in
    // a taller one, and never fewer than four (the states every check box has).
    auto countCells = [](const SkinPicture& picture) {
        return std::max(4, picture.width() / (picture.height() < 16 ? 13 : 16));
    };
    if (Buttons->RadioButtonFrame < 1) Buttons->RadioButtonFrame = countCells(Buttons->RadioButton);
    if (Buttons->CheckButtonFrame < 1) Buttons->CheckButtonFrame = countCells(Buttons->CheckButton);

    // Painters divide pictures by their cell count: a count below 1 from the skin (the borders,
    // the progress chunk, the tracks, the caption buttons, the scroll thumbs keep what they
    // read) becomes 1.
    auto atLeastOne = [](const char*, auto* element) {
        if (element && element->Frame < 1) element->Frame = 1;
    };
    visitSlots(atLeastOne);
    for (auto& b : SysButtons) atLeastOne("", b.get());
}

void TSkin::buildComboFaces()
{
    if (!SunkEdge || !ComboButton) return;
    // Each face is the sunken edit frame with the combo button drawn into its right end and the
    // arrow glyph centred on the button; the text area stays magenta, so it is transparent.
    constexpr int kCellWidth = 50, kCellHeight = 21;
    const int cells = SunkEdge->Frame;
    const int a = env_.horzScrollArrowWidth + 2;
    const Rect whole{0, 0, kCellWidth, kCellHeight};
    const Rect buttonArea = intersect(Rect{kCellWidth - a, 0, kCellWidth, kCellHeight}, whole);

    Bitmap strip(kCellWidth * cells, kCellHeight);
    fillRect(strip.ref(), Rect{0, 0, strip.width(), strip.height()}, kKeyColour);
    Bitmap cell(kCellWidth, kCellHeight);
    for (int k = 1; k <= cells; ++k) {
        fillRect(cell.ref(), whole, kKeyColour);
        drawElementCell(*SunkEdge, k, cell.ref(), whole, SunkEdge->Trans != 0);
        drawElementCell(*ComboButton, k, cell.ref(), buttonArea, true);
        if (ExtraImages && !ExtraImages->Bitmap.empty()) {
            const BitmapRef glyphs = ExtraImages->Bitmap.ref();
            const BitmapRef glyph =
                subView(glyphs, frameRect(glyphs.width, glyphs.height, false, ExtraImages->Frame, k));
            copyTransparent(glyph, cell.ref(), buttonArea.left + (buttonArea.width() - glyph.width) / 2,
                            (kCellHeight - glyph.height) / 2);
        }
        fillRect(cell.ref(), Rect{2, 2, 49 - a, 18}, kKeyColour);
        copyPixels(cell.ref(), strip.ref(), kCellWidth * (k - 1), 0);
    }

    ComboButton->Style = 2;  // tells the combo painter the faces are built
    ComboButton->Margins = SunkEdge->Margins;
    ComboButton->Margins.LeftWidth = 2;
    ComboButton->Margins.RightWidth = a + 2;
    Bitmap mirrored = strip;
    MirrorBitmap(mirrored);
    ComboButton->Bitmap = SkinPicture(std::move(strip), 24);
    // The face for right-to-left layout, arrow on the left.
    SunkEdge->Bitmap = SkinPicture(std::move(mirrored), 24);
    SunkEdge->Margins.LeftWidth = a + 2;
    SunkEdge->Margins.RightWidth = 2;
}

void TSkin::buildComboArrow()
{
    if (!ComboButton) return;  // an arrow from an earlier skin stays
    if (!SunkEdge) {
        if (!ComboArrow) ComboArrow = std::make_unique<TDataSkinObject>("ComboxArrow");
        // ReplaceKeyColor writes the colour's bytes as stored, so a system colour reference is
        // resolved first.
        Bitmap arrow = ComboButton->Bitmap;
        if (!arrow.empty())
            ReplaceKeyColor(arrow, resolveColour(Colours[ColourSlot::ButtonFace], systemColours()));
        ComboArrow->Bitmap = SkinPicture(std::move(arrow), 24);
        ComboArrow->Frame = ComboButton->Frame;
    } else if (ComboButton->Style == 2) {
        if (!ComboArrow) ComboArrow = std::make_unique<TDataSkinObject>("ComboxArrow");
        // The 17-pixel arrow square from the button end of each built face.
        const int cells = SunkEdge->Frame;
        const int w = ComboButton->Bitmap.width() / cells;
        Bitmap arrow(17 * cells, 17);
        for (int i = 0; i < cells; ++i)
            copyArea(ComboButton->Bitmap.ref(), Rect{w * (i + 1) - 19, 2, w * (i + 1) - 2, 19}, arrow.ref(),
                     17 * i, 0);
        ComboArrow->Bitmap = SkinPicture(std::move(arrow), 24);
        ComboArrow->Frame = cells;
    }
}

void TSkin::buildToolbarGradient()
{
    // A toolbar background from a light tint of the button face at the top to a tone of the
    // caption colour at the bottom: 15 % grey over it, or for a strongly coloured caption a
    // lighter tint that keeps more of the colour the less saturated it is.
    const SystemColours& system = systemColours();
    const Colour c = resolveColour(TitleColour(), system);
    const Colour top = BlendColor(Colours[ColourSlot::ButtonFace], kWhite, 150, system);
    Colour bottom = BlendColor(0x808080, c, 150, system);
    const int s = ColorSaturationLevel(c);
    if (s > 110) bottom = BlendColor(c, kWhite, (5625 - 25 * s) / 140 + 50, system);

    if (!ToolbarGradient) ToolbarGradient = std::make_unique<TDataSkinObject>("Toolbar");
    Bitmap picture(10, 40);
    GradientFill(picture.ref(), Rect{0, 0, 10, 40}, top, true, bottom, system);
    ToolbarGradient->Bitmap = SkinPicture(std::move(picture), 24);
    ToolbarGradient->Frame = 1;
}

}  // namespace core
