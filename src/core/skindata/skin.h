// TSkin: the loaded skin (every element slot, the caption buttons, the colour scheme, the skin's
// name) and the loader that fills it from a skin package.
//
// The Win32 skin component TSkinData owns one of these (it derives from it), so the painters
// reach the slots under the names below. Loading:
// - LoadSkin opens the package, reads its first ".ini" entry and runs ReadSkinSections, which
//   reads every section the engine knows in a fixed order and then derives the built pictures
//   (combo faces and arrow, toolbar gradient) and the title colour.
// - A section the skin leaves out gives a null slot; LeftBorder, RightBorder, TopBorder,
//   BottomBorder, Title and Buttons always exist and are refilled in place; ComboArrow and
//   ToolbarGradient are created by the first load that builds them and kept; every other slot is
//   freed and read afresh, and SysButtons is rebuilt.
// - Hostile descriptions load soft: a picture that is missing or cannot be decoded is an empty
//   picture, absurd numbers are stored as given except that every cell count ends at 1 or more,
//   and nothing is read outside a picture.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "core/skindata/colours.h"
#include "core/skindata/skin_elements.h"
#include "core/skindata/skin_resources.h"
#include "core/skinfile/quick_ini.h"
#include "core/skinfile/skin_reader.h"

namespace core {

class TSkin : public ColourScheme {
public:
    explicit TSkin(SkinEnvironment environment = {});
    TSkin(const TSkin&) = delete;
    TSkin& operator=(const TSkin&) = delete;
    virtual ~TSkin() = default;

    // --- The slots, in the order the inspector lists them. Null while the skin lacks them. ---
    std::unique_ptr<TDataSkinBorder> LeftBorder = std::make_unique<TDataSkinBorder>("Left");
    std::unique_ptr<TDataSkinBorder> RightBorder = std::make_unique<TDataSkinBorder>("Right");
    std::unique_ptr<TDataSkinBorder> TopBorder = std::make_unique<TDataSkinBorder>("Top");
    std::unique_ptr<TDataSkinBorder> BottomBorder = std::make_unique<TDataSkinBorder>("Bottom");
    std::unique_ptr<TDataSkinTitle> Title = std::make_unique<TDataSkinTitle>("Title");
    std::unique_ptr<TDataSkinButton> Buttons = std::make_unique<TDataSkinButton>("Buttons");
    // Caption buttons in file order, then the three MDI buttons (Action 7, 8, 9).
    std::vector<std::unique_ptr<TDataSkinSysButton>> SysButtons;
    std::unique_ptr<TDataSkinObject> MenuBarElement;
    std::unique_ptr<TDataSkinBorder> Progress;
    std::unique_ptr<TDataSkinObject> ProgressChunk;
    std::unique_ptr<TDataSkinObject> GroupBoxEdge;
    std::unique_ptr<TDataSkinBoxLabel> GroupBox;
    std::unique_ptr<TDataSkinBorder> Tabs;
    std::unique_ptr<TDataSkinObject> StatusBarEdges;
    std::unique_ptr<TDataSkinObject> TabPane;
    std::unique_ptr<TDataSkinObject> ToolBars;
    std::unique_ptr<TDataSkinBorder> ComboButton;
    std::unique_ptr<TDataSkinObject> SunkEdge;
    std::unique_ptr<TDataSkinObject> ExtraImages;
    std::unique_ptr<TDataSkinObject> Headerbar;
    std::unique_ptr<TDataSkinObject> MenuItem;
    std::unique_ptr<TDataSkinObject> MenuBackground;
    std::unique_ptr<TDataSkinObject> Scrollbar;
    std::unique_ptr<TDataSkinObject> HorzScroll;
    std::unique_ptr<TDataSkinObject> VertScroll;
    std::unique_ptr<TDataSkinObject> HorzScrollThumb;
    std::unique_ptr<TDataSkinObject> VertScrollThumb;
    std::unique_ptr<TDataSkinObject> TrackbarThumbHorz;
    std::unique_ptr<TDataSkinObject> TrackbarThumbVert;
    std::unique_ptr<TDataSkinObject> TrackbarThumbLeft;
    std::unique_ptr<TDataSkinObject> TrackbarThumbRight;
    std::unique_ptr<TDataSkinObject> TrackbarThumbUp;
    std::unique_ptr<TDataSkinObject> TrackbarThumbDown;
    std::unique_ptr<TDataSkinBorder> UpDownHorz;
    std::unique_ptr<TDataSkinBorder> UpDownVert;
    std::unique_ptr<TDataSkinObject> Track;
    std::unique_ptr<TDataSkinObject> TrackVert;
    std::unique_ptr<TDataSkinObject> ComboArrow;       // built; named "ComboxArrow"
    std::unique_ptr<TDataSkinObject> ToolbarGradient;  // built; named "Toolbar"

    std::string SkinName;  // "SkinName" of section "TitlebarSkin"
    // 1 from creation, and from the start of every load until a load completes.
    std::uint8_t NoSkin = 1;
    // The colour of the face brush (the ButtonFace entry, resolved), set at the end of every
    // load; the Win32 component recreates its brush from it.
    Colour FaceBrushColour = 0;

    // --- Loading. ---

    // Loads a skin file (compressed package). Returns false, after showing the reader's message,
    // for a package of an unknown version; throws ElzhException or FormatError for data that is
    // not a readable package. In both cases no slot changes and NoSkin stays 1. A package without
    // a description loads as a skin that gives nothing.
    bool LoadSkin(std::span<const std::uint8_t> skinFile);
    // The same for a package that is already expanded (the fuzzer's way in, past the compression).
    bool loadExpandedSkin(std::span<const std::uint8_t> package);

    // Reads every known section of the description LoadSkin has opened and derives the built
    // elements. Outside LoadSkin there is no description, and it loads an empty skin.
    void ReadSkinSections();

    // Fills `bitmap` from the package entry named by an INI value: only the file name part counts
    // (folders are dropped), and only the lower-case extension ".bmp" is a picture. A value that
    // names nothing, another extension, a missing entry or a file that is not a readable BMP
    // leaves the picture empty.
    void LoadSkinBitmap(SkinPicture& bitmap, const std::string& fileName);

    // The element readers: each frees the slot, and when the section's picture key has a value,
    // creates the element under the section's name and reads its keys.
    void ReadElement(std::unique_ptr<TDataSkinObject>& slot, const std::string& section);
    // `secondKey` names Bitmap2's picture key; empty for none.
    void ReadBorderElement(std::unique_ptr<TDataSkinBorder>& slot, const std::string& section,
                           const std::string& secondKey);
    void ReadPictureElement(std::unique_ptr<TDataSkinBorder>& slot, const std::string& section);
    void ReadBoxLabelElement(std::unique_ptr<TDataSkinBoxLabel>& slot, const std::string& section);

    // The colour captions are matched to, from the top border picture (see ColourScheme).
    using ColourScheme::TitleColour;
    Colour TitleColour() const;

    const SkinEnvironment& environment() const { return env_; }
    const SystemColours& systemColours() const;

    // Calls visit(slotName, element) for every element slot above except SysButtons, in order,
    // with the element pointer typed as its slot (null for an empty slot).
    template <class Visitor>
    void visitSlots(Visitor&& visit) const { visitSlotsOf(*this, visit); }
    template <class Visitor>
    void visitSlots(Visitor&& visit) { visitSlotsOf(*this, visit); }

private:
    template <class Self, class Visitor>
    static void visitSlotsOf(Self& s, Visitor& visit);

    std::string iniString(const std::string& section, const std::string& key) const;
    std::int32_t iniInteger(const std::string& section, const std::string& key, std::int32_t fallback) const;
    void readMarginsStyleTrans(TDataSkinObject& element, const std::string& section) const;
    void readStateColours(TDataSkinObject& element, const std::string& section) const;
    void readBorders();
    void readSysButtons();
    void readMdiButtons();
    void readButtons();
    void readTitle();
    void readMenuBar();
    void readTrackFallback(std::unique_ptr<TDataSkinObject>& slot, const char* resourceName);
    void fixFrameCounts();
    void buildComboFaces();
    void buildComboArrow();
    void buildToolbarGradient();
    bool load(std::span<const std::uint8_t> bytes, bool compressed);
    void endLoad();

    SkinEnvironment env_;
    // The package and its description, held only while a load runs.
    TSkinReader reader_;
    TQuickIni ini_;
    std::vector<std::string> sections_;
};

template <class Self, class Visitor>
void TSkin::visitSlotsOf(Self& s, Visitor& visit)
{
    // Const skins hand out const elements.
    auto p = [](const auto& slot) {
        using Element = typename std::remove_reference_t<decltype(slot)>::element_type;
        using Pointer = std::conditional_t<std::is_const_v<Self>, const Element*, Element*>;
        return static_cast<Pointer>(slot.get());
    };
    visit("LeftBorder", p(s.LeftBorder));
    visit("RightBorder", p(s.RightBorder));
    visit("TopBorder", p(s.TopBorder));
    visit("BottomBorder", p(s.BottomBorder));
    visit("Title", p(s.Title));
    visit("Buttons", p(s.Buttons));
    visit("MenuBarElement", p(s.MenuBarElement));
    visit("Progress", p(s.Progress));
    visit("ProgressChunk", p(s.ProgressChunk));
    visit("GroupBoxEdge", p(s.GroupBoxEdge));
    visit("GroupBox", p(s.GroupBox));
    visit("Tabs", p(s.Tabs));
    visit("StatusBarEdges", p(s.StatusBarEdges));
    visit("TabPane", p(s.TabPane));
    visit("ToolBars", p(s.ToolBars));
    visit("ComboButton", p(s.ComboButton));
    visit("SunkEdge", p(s.SunkEdge));
    visit("ExtraImages", p(s.ExtraImages));
    visit("Headerbar", p(s.Headerbar));
    visit("MenuItem", p(s.MenuItem));
    visit("MenuBackground", p(s.MenuBackground));
    visit("Scrollbar", p(s.Scrollbar));
    visit("HorzScroll", p(s.HorzScroll));
    visit("VertScroll", p(s.VertScroll));
    visit("HorzScrollThumb", p(s.HorzScrollThumb));
    visit("VertScrollThumb", p(s.VertScrollThumb));
    visit("TrackbarThumbHorz", p(s.TrackbarThumbHorz));
    visit("TrackbarThumbVert", p(s.TrackbarThumbVert));
    visit("TrackbarThumbLeft", p(s.TrackbarThumbLeft));
    visit("TrackbarThumbRight", p(s.TrackbarThumbRight));
    visit("TrackbarThumbUp", p(s.TrackbarThumbUp));
    visit("TrackbarThumbDown", p(s.TrackbarThumbDown));
    visit("UpDownHorz", p(s.UpDownHorz));
    visit("UpDownVert", p(s.UpDownVert));
    visit("Track", p(s.Track));
    visit("TrackVert", p(s.TrackVert));
    visit("ComboArrow", p(s.ComboArrow));
    visit("ToolbarGradient", p(s.ToolbarGradient));
}

}  // namespace core
