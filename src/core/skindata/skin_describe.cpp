// Turning a loaded skin into a tree of named values.
#include "core/skindata/skin_describe.h"

#include <array>

namespace core {

// Linear scan that returns the first child with a matching name, or null. The pointer points into
// `children`, so a later add to this node can reallocate the vector and leave it dangling.
const SkinNode* SkinNode::find(std::string_view childName) const
{
    for (const SkinNode& child : children)
        if (child.name == childName) return &child;
    return nullptr;
}

const char* colourKeyName(int index)
{
    // The keys are in ColourSlot order. Entries 9 and 10 are empty strings, so they name no key.
    static constexpr std::array<const char*, ColourSlot::Count> kKeys = {
        "WindowText", "TitleTextActive", "TitleTextNoActive", "ButtonFace", "ButtonText",
        "ButtonHilight", "Buttonlight", "ButtonShadow", "ButtonDkShadow", "", "",
        "HilightText", "Hilight", "Menubar", "MenuBarText", "MenuText", "Menu", "TitleColour",
        "Scrollbar"};
    // The index is checked in both directions before use. For example, 3 gives "ButtonFace", while
    // -1 or ColourSlot::Count give "" instead of reading past the table.
    return index >= 0 && index < ColourSlot::Count ? kKeys[static_cast<std::size_t>(index)] : "";
}

// Only the picture's size and bit depth are listed, never its pixels, so two pictures of equal
// size look the same in a listing.
SkinNode describePicture(std::string name, const SkinPicture& picture)
{
    SkinNode node = SkinNode::group(std::move(name));
    node.add(SkinNode::integer("Width", picture.width()));
    node.add(SkinNode::integer("Height", picture.height()));
    node.add(SkinNode::integer("BitDepth", picture.bitDepth()));
    return node;
}

SkinNode describeElement(std::string slotName, const TDataSkinObject* element)
{
    // An empty slot still gets a node, as Null, so every slot appears in the listing under its own
    // name.
    if (!element) return SkinNode::null(std::move(slotName));
    const TDataSkinObject& e = *element;
    SkinNode node = SkinNode::group(std::move(slotName));
    node.add(SkinNode::textValue("class", e.ClassName()));
    node.add(SkinNode::textValue("Name", e.Name));
    node.add(describePicture("Bitmap", e.Bitmap));
    // Frame is listed as stored, which after a finished load is at least 1.
    node.add(SkinNode::integer("Frame", e.Frame));
    SkinNode& margins = node.add(SkinNode::group("Margins"));
    margins.add(SkinNode::integer("LeftWidth", e.Margins.LeftWidth));
    margins.add(SkinNode::integer("TopHeight", e.Margins.TopHeight));
    margins.add(SkinNode::integer("RightWidth", e.Margins.RightWidth));
    margins.add(SkinNode::integer("BottomHeight", e.Margins.BottomHeight));
    node.add(SkinNode::integer("Trans", e.Trans));
    node.add(SkinNode::integer("Tile", e.Tile));
    node.add(SkinNode::integer("Style", e.Style));
    // These three are plain integers where -1 means the skin did not give the colour, so they are
    // listed as Integer rather than Colour nodes.
    node.add(SkinNode::integer("NormalColour", e.NormalColour));
    node.add(SkinNode::integer("MouseOverColour", e.MouseOverColour));
    node.add(SkinNode::integer("PressedColour", e.PressedColour));
    node.add(SkinNode::colour("NormalColour2", e.NormalColour2));
    node.add(SkinNode::colour("MouseOverColour2", e.MouseOverColour2));
    node.add(SkinNode::colour("PressedColour2", e.PressedColour2));

    // Each class tested here derives directly from TDataSkinObject, so at most one branch matches.
    // A plain TDataSkinObject adds nothing after the common fields.
    if (auto* border = dynamic_cast<const TDataSkinBorder*>(element)) {
        node.add(describePicture("Bitmap2", border->Bitmap2));
    } else if (auto* title = dynamic_cast<const TDataSkinTitle*>(element)) {
        node.add(SkinNode::integer("TextAlignment", title->TextAlignment));
        node.add(SkinNode::integer("Textbackground", title->Textbackground));
        node.add(SkinNode::integer("FontHeight", title->FontHeight));
        node.add(SkinNode::integer("TXTBackleft", title->TXTBackleft));
        node.add(SkinNode::integer("TXTBackRight", title->TXTBackRight));
        node.add(SkinNode::colour("ActiveText", title->ActiveText));
        node.add(SkinNode::colour("InActiveText", title->InActiveText));
    } else if (auto* button = dynamic_cast<const TDataSkinButton*>(element)) {
        node.add(describePicture("CheckButton", button->CheckButton));
        node.add(describePicture("RadioButton", button->RadioButton));
        node.add(SkinNode::integer("RadioButtonFrame", button->RadioButtonFrame));
        node.add(SkinNode::integer("CheckButtonFrame", button->CheckButtonFrame));
        node.add(SkinNode::integer("HasNormalColour2", button->HasNormalColour2));
        node.add(SkinNode::integer("HasMouseOverColour2", button->HasMouseOverColour2));
        node.add(SkinNode::integer("HasPressedColour2", button->HasPressedColour2));
    } else if (auto* sys = dynamic_cast<const TDataSkinSysButton*>(element)) {
        node.add(SkinNode::integer("Action", sys->Action));
        node.add(SkinNode::integer("Align", sys->Align));
        node.add(SkinNode::integer("Xcoord", sys->Xcoord));
        node.add(SkinNode::integer("Ycoord", sys->Ycoord));
        node.add(SkinNode::integer("CombineOp", sys->CombineOp));
        node.add(SkinNode::integer("Visibility", sys->Visibility));
        node.add(SkinNode::integer("Visibility1", sys->Visibility1));
    } else if (auto* label = dynamic_cast<const TDataSkinBoxLabel*>(element)) {
        node.add(SkinNode::integer("BackgroundLeftShift", label->BackgroundLeftShift));
        node.add(SkinNode::integer("BackgroundRightShift", label->BackgroundRightShift));
        node.add(SkinNode::integer("BackgroundAlignment", label->BackgroundAlignment));
    }
    return node;
}

SkinNode describeSkin(const TSkin& skin)
{
    // The root is an unnamed group, and its children follow the layout set out for describeSkin.
    SkinNode root = SkinNode::group("");
    root.add(SkinNode::textValue("SkinName", skin.SkinName));
    root.add(SkinNode::integer("NoSkin", skin.NoSkin));
    // visitSlots skips SysButtons, so the list is inserted by hand as soon as the Buttons slot has
    // been added. That places it right after Buttons. Each caption button is an unnamed list item
    // in SysButtons order.
    skin.visitSlots([&](const char* slot, const TDataSkinObject* element) {
        root.add(describeElement(slot, element));
        if (std::string_view(slot) == "Buttons") {
            SkinNode& list = root.add(SkinNode::list("SysButtons"));
            for (const auto& button : skin.SysButtons) list.add(describeElement("", button.get()));
        }
    });

    SkinNode& colours = root.add(SkinNode::list("Colours"));
    // One entry per ColourSlot index, including the unused 9 and 10. ColourGiven shows whether the
    // skin supplied that colour or left the stored one in place.
    for (int i = 0; i < ColourSlot::Count; ++i) {
        SkinNode& entry = colours.add(SkinNode::group(""));
        // The index is converted once because the colour arrays are indexed by size_t, while Index
        // is listed as a signed integer.
        const auto at = static_cast<std::size_t>(i);
        entry.add(SkinNode::integer("Index", i));
        entry.add(SkinNode::textValue("Key", colourKeyName(i)));
        entry.add(SkinNode::colour("Colour", skin.Colours[at]));
        entry.add(SkinNode::integer("ColourGiven", skin.ColourGiven[at]));
    }
    SkinNode& list = root.add(SkinNode::list("ColourList"));
    for (Colour c : skin.ColourList) list.add(SkinNode::colour("", c));
    SkinNode& custom = root.add(SkinNode::list("CustomColours"));
    for (Colour c : skin.CustomColours) custom.add(SkinNode::colour("", c));
    // This repeats the stored entry 17 rather than calling TitleColour(), so it shows what the
    // last load left there.
    root.add(SkinNode::colour("TitleColour", skin.Colours[ColourSlot::TitleColour]));
    // FaceBrushColour is set at the end of every load, so this shows the colour the Win32
    // component last built its brush from.
    root.add(SkinNode::colour("FaceBrush", skin.FaceBrushColour));
    return root;
}

}  // namespace core
