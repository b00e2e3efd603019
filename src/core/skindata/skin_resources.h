// What the skin loader needs from the program and the platform: the program's own bitmap
// resources, the system colours, one system metric and a way to show the "older skin" message.
#pragma once

#include <optional>
#include <string_view>

#include "core/image/colour.h"
#include "core/skindata/skin_picture.h"
#include "core/skinfile/skin_reader.h"

namespace core {

// The program's bitmap resources. The Win32 program answers from the resources compiled into the
// executable, the console tool and the tests from pictures of their own.
class SkinResources {
public:
    virtual ~SkinResources() = default;
    // The resource picture `name` ("TRACK", "TRACKVERT"), or nothing when the program lacks it.
    virtual std::optional<SkinPicture> bitmap(std::string_view name) const = 0;
};

struct SkinEnvironment {
    const SkinResources* resources = nullptr;      // not owned; null: no resource pictures
    const SystemColours* systemColours = nullptr;  // not owned; null: the classic scheme
    // The width of a horizontal scroll bar arrow (the system metric SM_CXHSCROLL); the combo box
    // faces leave room for it. 16 is the classic value.
    int horzScrollArrowWidth = 16;
    // Shows the package reader's message about a package of an unknown version.
    TSkinReader::MessageHandler showMessage;
};

}  // namespace core
