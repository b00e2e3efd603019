// Reading the skin's colour scheme and the text form of a colour.
#include "core/skindata/colours.h"

#include <cstdint>

namespace core {

Colour ParseColour(std::string_view text)
{
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= 32) text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= 32) text.remove_suffix(1);

    // Unfilled slots stay 0, which is where missing and lost numbers get their 0.
    std::int64_t numbers[3] = {0, 0, 0};
    int taken = 0;
    bool collecting = false;
    std::int64_t value = 0;
    // A number above the 32-bit range ends the reading: it and every later number are lost.
    auto take = [&]() {
        if (value > 0x7FFFFFFF) return false;
        numbers[taken++] = value;
        return true;
    };
    bool lost = false;
    for (char ch : text) {
        if (taken == 3) break;  // further numbers are ignored
        if (ch >= '0' && ch <= '9') {
            if (!collecting) value = 0;
            collecting = true;
            // Saturate just above the limit so any longer run of digits stays "too large".
            value = value > 0x7FFFFFFF ? value : value * 10 + (ch - '0');
        } else if (collecting) {
            collecting = false;
            if (!take()) {
                lost = true;
                break;
            }
        }
    }
    // A number running into the end of the text only counts as the third one.
    if (!lost && collecting && taken == 2) take();
    // All values are non-negative, so % 256 yields 0..255; "256 0 0" gives red 0.
    return rgb(static_cast<int>(numbers[0] % 256), static_cast<int>(numbers[1] % 256),
               static_cast<int>(numbers[2] % 256));
}

Colour ColourOrDefault(std::string_view text, Colour fallback)
{
    // Only an empty text picks the fallback; a text of spaces goes to ParseColour, which trims it
    // to empty and gives rgb(0, 0, 0).
    return text.empty() ? fallback : ParseColour(text);
}

void ColourScheme::ReadColour(const IniLookup& ini, int index, const std::string& key, Colour fallback)
{
    const std::string value = ini("Colours", key);
    // at() throws std::out_of_range for an index outside the table.
    const auto slot = static_cast<std::size_t>(index);
    ColourGiven.at(slot) = value.empty() ? 0 : 1;
    Colours.at(slot) = value.empty() ? fallback : ParseColour(value);
}

void ColourScheme::ReadColours(const IniLookup& ini, const std::vector<std::string>& sectionNames)
{
    using S = ColourSlot;
    ReadColour(ini, S::WindowText, "WindowText", systemColourRef(syscolour::WindowText));
    ReadColour(ini, S::ButtonFace, "ButtonFace", systemColourRef(syscolour::ButtonFace));
    ReadColour(ini, S::Scrollbar, "Scrollbar", systemColourRef(syscolour::Scrollbar));
    ReadColour(ini, S::HilightText, "HilightText", systemColourRef(syscolour::HighlightText));
    ReadColour(ini, S::Hilight, "Hilight", systemColourRef(syscolour::Highlight));
    // This line has to come after ButtonFace because its fallback is the ButtonFace entry stored
    // just above; earlier, it would read the previous load's value, or 0 before the first load.
    ReadColour(ini, S::Menubar, "Menubar", Colours[S::ButtonFace]);
    ReadColour(ini, S::Menu, "Menu", systemColourRef(syscolour::Menu));
    ReadColour(ini, S::MenuText, "MenuText", systemColourRef(syscolour::MenuText));
    ReadColour(ini, S::ButtonText, "ButtonText", systemColourRef(syscolour::ButtonText));
    ReadColour(ini, S::ButtonHilight, "ButtonHilight", systemColourRef(syscolour::ButtonHighlight));
    ReadColour(ini, S::Buttonlight, "Buttonlight", systemColourRef(syscolour::ButtonHighlight));
    ReadColour(ini, S::ButtonShadow, "ButtonShadow", systemColourRef(syscolour::ButtonShadow));
    ReadColour(ini, S::ButtonDkShadow, "ButtonDkShadow", systemColourRef(syscolour::DarkShadow3D));
    ReadColour(ini, S::MenuBarText, "MenuBarText", systemColourRef(syscolour::MenuText));
    ReadColour(ini, S::TitleTextActive, "TitleTextActive", systemColourRef(syscolour::CaptionText));
    ReadColour(ini, S::TitleTextNoActive, "TitleTextNoActive", systemColourRef(syscolour::InactiveCaptionText));

    // Clearing first keeps the sections of an earlier load from piling up.
    ColourList.clear();
    for (const std::string& name : sectionNames) {
        std::string upper = name;
        for (char& ch : upper)
            if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
        // The prefix test compares against ASCII upper case, so "colour1" and a section named just
        // "Colour" match while "Colours" does not.
        if (upper.rfind("COLOUR", 0) == 0 && upper != "COLOURS")
            ColourList.push_back(ColourOrDefault(ini(name, "color"), systemColourRef(syscolour::WindowText)));
    }

    for (int i = 0; i < kCustomColours; ++i)
        CustomColours[static_cast<std::size_t>(i)] =
            ColourOrDefault(ini("Customcolors", "Color" + std::to_string(i)), kWhite);
}

Colour ColourScheme::TitleColour(const BitmapRef& topBorder, int topBorderFrames) const
{
    if (topBorder.empty()) return Colours[ColourSlot::ButtonFace];
    // The clamp keeps a frame count of 0 or below from dividing by zero; for a 90 x 60 picture of
    // 3 cells the pixel read is (30, 6).
    const int frames = topBorderFrames < 1 ? 1 : topBorderFrames;
    return pixelColour(topBorder, topBorder.width / 3, topBorder.height / frames / 3);
}

Colour ColourScheme::FaceBrush(const SystemColours& system) const
{
    // Resolving against `system` turns a system colour reference into the user's actual colour.
    return resolveColour(Colours[ColourSlot::ButtonFace], system);
}

}  // namespace core
