// Test helpers: synthetic skin packages (an INI text plus pictures made in code) and a resource
// provider with our own track pictures.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/image/bmp.h"
#include "core/skindata/skin.h"
#include "core/skinfile/skin_writer.h"

namespace testing_support {

using Bytes = std::vector<std::uint8_t>;

// A 32-bit BI_RGB BMP of the picture, bottom-up, the fourth byte 0x80.
inline Bytes encodeBmp32(const core::Bitmap& picture)
{
    const int w = picture.width(), h = picture.height();
    const std::uint32_t pixels = static_cast<std::uint32_t>(w * h * 4);
    Bytes out;
    auto put = [&](std::uint32_t v, int bytes) {
        for (int k = 0; k < bytes; ++k) out.push_back(static_cast<std::uint8_t>(v >> (8 * k)));
    };
    out.push_back('B');
    out.push_back('M');
    put(54 + pixels, 4);
    put(0, 4);
    put(54, 4);
    put(40, 4);
    put(static_cast<std::uint32_t>(w), 4);
    put(static_cast<std::uint32_t>(h), 4);
    put(1, 2);
    put(32, 2);
    put(0, 4);
    put(pixels, 4);
    for (int k = 0; k < 4; ++k) put(0, 4);  // resolution and palette counts
    for (int y = h - 1; y >= 0; --y)
        for (int x = 0; x < w; ++x) {
            const std::uint8_t* p = picture.ref().pixel(x, y);
            out.insert(out.end(), {p[0], p[1], p[2], 0x80});
        }
    return out;
}

class SkinBuilder {
public:
    explicit SkinBuilder(std::string ini = {}) : ini_(std::move(ini)) {}

    SkinBuilder& ini(const std::string& text)
    {
        ini_ += text;
        return *this;
    }
    SkinBuilder& picture(const std::string& name, const core::Bitmap& bitmap)
    {
        return raw(name, core::encodeBmp24(bitmap.ref()));
    }
    SkinBuilder& raw(const std::string& name, Bytes data)
    {
        entries_.push_back(core::SkinEntry{name, std::move(data)});
        return *this;
    }
    // The skin file, the description stored last under "skin.ini".
    Bytes build(std::int32_t version = core::kDefaultSkinVersion) const
    {
        std::vector<core::SkinEntry> all = entries_;
        all.push_back(core::SkinEntry{"skin.ini", Bytes(ini_.begin(), ini_.end())});
        return core::writeSkinPackage(all, version);
    }
    // The skin file without a description.
    Bytes buildWithoutIni() const { return core::writeSkinPackage(entries_); }

private:
    std::string ini_;
    std::vector<core::SkinEntry> entries_;
};

class TestResources final : public core::SkinResources {
public:
    std::map<std::string, core::Bitmap> pictures;

    std::optional<core::SkinPicture> bitmap(std::string_view name) const override
    {
        auto it = pictures.find(std::string(name));
        if (it == pictures.end()) return std::nullopt;
        return core::SkinPicture(it->second, 4);
    }
};

}  // namespace testing_support
