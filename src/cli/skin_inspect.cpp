// Printing a loaded skin as an indented listing or as JSON, from the skin's description tree.
//
// JSON shape: an object whose keys are the skin's slot names in slot order; an element is an
// object of its fields (class, Name, Bitmap {Width, Height, BitDepth}, Frame, Margins, Trans,
// Tile, Style, colours, then its class's own fields), an empty slot is null, SysButtons and
// Colours are arrays. Colours are strings: "R G B" as skins write them, or "system N" for a
// reference to system colour N.
#include "skin_inspect.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <string>

#include "core/error.h"
#include "core/file_io.h"
#include "core/image/bmp.h"
#include "core/skindata/skin.h"
#include "core/skindata/skin_describe.h"
#include "core/skindata/skin_elements.h"
#include "embedded_files.h"
#include "terminal_text.h"

namespace cli {

namespace {

// The desktop program's resource pictures, for skins that lack their own track pictures.
class EmbeddedResources : public core::SkinResources {
public:
    std::optional<core::SkinPicture> bitmap(std::string_view name) const override
    {
        for (const EmbeddedFile& file : embeddedFiles()) {
            if (file.name != name) continue;
            return core::SkinPicture(core::decodeBmp(file.bytes, std::string(name)), core::bmpFileBitDepth(file.bytes));
        }
        return std::nullopt;
    }
};

// A colour as skins write it: "R G B", "system N" for a system colour reference, "not given"
// for the value that stands for a colour the skin left out, and any other value with bits above
// the 24 colour bits as its plain number (it is no colour; its bits must not pass for one).
std::string colourText(std::int64_t value)
{
    auto c = static_cast<core::Colour>(value);
    if (c == core::TDataSkinTitle::kNoTextColour) return "not given";
    if (core::isSystemColour(c)) return "system " + std::to_string(c & 0xFF);
    if (c > 0xFFFFFF) return std::to_string(c);
    return std::to_string(core::redOf(c)) + " " + std::to_string(core::greenOf(c)) + " " + std::to_string(core::blueOf(c));
}

nlohmann::ordered_json colourJson(std::int64_t value)
{
    auto c = static_cast<core::Colour>(value);
    bool plainNumber = c != core::TDataSkinTitle::kNoTextColour && !core::isSystemColour(c) && c > 0xFFFFFF;
    return plainNumber ? nlohmann::ordered_json(c) : nlohmann::ordered_json(colourText(value));
}

nlohmann::ordered_json toJson(const core::SkinNode& node)
{
    using Kind = core::SkinNode::Kind;
    switch (node.kind) {
    case Kind::Null: return nullptr;
    case Kind::Integer: return node.number;
    case Kind::Colour: return colourJson(node.number);
    case Kind::Text: return node.text;
    case Kind::List: {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const auto& child : node.children) list.push_back(toJson(child));
        return list;
    }
    case Kind::Group: break;
    }
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& child : node.children) object[child.name] = toJson(child);
    return object;
}

void printText(const core::SkinNode& node, int depth, const std::string& label)
{
    using Kind = core::SkinNode::Kind;
    std::string indent(static_cast<std::size_t>(depth > 0 ? depth : 0) * 2, ' ');
    switch (node.kind) {
    case Kind::Null: std::printf("%s%s: (none)\n", indent.c_str(), label.c_str()); return;
    case Kind::Integer: std::printf("%s%s: %lld\n", indent.c_str(), label.c_str(), static_cast<long long>(node.number)); return;
    case Kind::Colour: std::printf("%s%s: %s\n", indent.c_str(), label.c_str(), colourText(node.number).c_str()); return;
    case Kind::Text: std::printf("%s%s: %s\n", indent.c_str(), label.c_str(), escapeControls(node.text).c_str()); return;
    case Kind::Group:
    case Kind::List: break;
    }
    // Small groups of plain values (a picture's size, margins) fit on one line.
    bool flat = node.kind == Kind::Group && !node.children.empty() && node.children.size() <= 4;
    for (const auto& child : node.children) flat = flat && child.kind == Kind::Integer;
    if (flat) {
        std::string values;
        for (const auto& child : node.children)
            values += (values.empty() ? "" : " ") + child.name + "=" + std::to_string(child.number);
        std::printf("%s%s: %s\n", indent.c_str(), label.c_str(), values.c_str());
        return;
    }
    if (depth >= 0 && !label.empty()) std::printf("%s%s:\n", indent.c_str(), label.c_str());
    int index = 0;
    for (const auto& child : node.children)
        printText(child, depth + 1, node.kind == Kind::List ? "[" + std::to_string(index++) + "]" : child.name);
}

}  // namespace

int inspectSkin(const std::string& path, bool json)
{
    EmbeddedResources resources;
    core::SkinEnvironment environment;
    environment.resources = &resources;
    environment.showMessage = [](const std::string& text) {
        std::string shown = text;
        for (char& c : shown)
            if (c == '\r') c = '\n';
        std::fprintf(stderr, "%s\n", shown.c_str());
    };
    core::TSkin skin(environment);
    try {
        std::vector<std::uint8_t> bytes = core::readFile(path);
        if (!skin.LoadSkin(bytes)) throw core::Error(path + ": not a skin this program can load");
    } catch (const core::Error& e) {
        std::string message = e.what();
        if (message.rfind(path, 0) != 0) message = path + ": " + message;
        std::fprintf(stderr, "vellumo skin: %s\n", escapeControls(message).c_str());
        return 1;
    }
    core::SkinNode tree = core::describeSkin(skin);
    if (json) std::printf("%s\n", toJson(tree).dump(2).c_str());
    else printText(tree, -1, "");
    return 0;
}

}  // namespace cli
