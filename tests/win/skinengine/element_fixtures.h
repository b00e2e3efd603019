// Hand-made skin elements for the control tests: strips whose cells are solid, distinct colours,
// so the cell a painter chose reads back unambiguously from one pixel.
#pragma once

#include <initializer_list>
#include <memory>
#include <vector>

#include "core/image/blit.h"
#include "core/skindata/colours.h"
#include "core/skindata/skin_elements.h"
#include "toolkit/graphics.h"

namespace skintest {

// Cells side by side, `cellWidth` x `cellHeight`, each filled with its colour (COLORREF values).
inline core::SkinPicture solidStrip(std::initializer_list<COLORREF> colours, int cellWidth, int cellHeight)
{
    core::Bitmap strip(cellWidth * static_cast<int>(colours.size()), cellHeight);
    int x = 0;
    for (COLORREF colour : colours) {
        core::fillRect(strip.ref(), core::Rect{x, 0, x + cellWidth, cellHeight}, colour);
        x += cellWidth;
    }
    return core::SkinPicture(std::move(strip), 24);
}

// Each cell's top half in its first colour and bottom half in its second one.
inline core::SkinPicture twoToneStrip(const std::vector<std::pair<COLORREF, COLORREF>>& cells, int cellWidth, int cellHeight)
{
    core::Bitmap strip(cellWidth * static_cast<int>(cells.size()), cellHeight);
    int x = 0;
    for (auto [top, bottom] : cells) {
        core::fillRect(strip.ref(), core::Rect{x, 0, x + cellWidth, cellHeight / 2}, top);
        core::fillRect(strip.ref(), core::Rect{x, cellHeight / 2, x + cellWidth, cellHeight}, bottom);
        x += cellWidth;
    }
    return core::SkinPicture(std::move(strip), 24);
}

template <class Element>
std::unique_ptr<Element> solidElement(const char* name, std::initializer_list<COLORREF> colours, int cellWidth = 16,
                                      int cellHeight = 16)
{
    auto element = std::make_unique<Element>(name);
    element->Bitmap = solidStrip(colours, cellWidth, cellHeight);
    element->Frame = static_cast<std::int32_t>(colours.size());
    return element;
}

// The skin's colour of that slot, resolved.
inline COLORREF skinColour(const core::ColourScheme& skin, int slot)
{
    return toolkit::ColorToRGB(static_cast<toolkit::TColor>(skin.Colours[slot]));
}

}  // namespace skintest
