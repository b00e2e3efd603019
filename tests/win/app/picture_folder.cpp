// Temporary picture folders of the app tests.
#include "picture_folder.h"

#include <windows.h>

#include <algorithm>
#include <fstream>

#include "core/file_io.h"
#include "core/image/bitmap.h"
#include "core/image/bmp.h"
#include "core/image/jpeg.h"

namespace app_testing {

// Builds the name from the temporary path, the process id and a counter kept across calls, so each
// folder made in this process differs from the others; a leftover folder of the same name is
// removed first.
PictureFolder::PictureFolder()
{
    static int serial = 0;
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    path_ = std::filesystem::path(temp) /
            (L"vellumo-app-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++serial));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

// The error_code overload reports a failed removal in ignored instead of throwing it out of the
// destructor.
PictureFolder::~PictureFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

// An empty name gives the folder itself; any other name gives that file's path inside the folder,
// as UTF-8.
std::string PictureFolder::utf8(const std::string& name) const
{
    return core::toUtf8(name.empty() ? path_ : path_ / core::toPath(name));
}

void PictureFolder::addPicture(const std::string& name, int width, int height)
{
    core::Bitmap picture(width, height);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = picture.row(y);
        for (int x = 0; x < width; ++x) {
            // The first channel runs from 0 to 255 across the width and the second from 0 to 255
            // down the height; the max(1, …) keeps a width or height of 1 from dividing by zero.
            // With width 8, x = 7 gives 255 * 7 / 7 = 255.
            row[3 * x] = static_cast<std::uint8_t>(255 * x / std::max(1, width - 1));
            row[3 * x + 1] = static_cast<std::uint8_t>(255 * y / std::max(1, height - 1));
            row[3 * x + 2] = 128;
        }
    }
    std::string upper = name;
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    // Only a name ending in ".bmp", in any case, is written as BMP; every other name, ".txt"
    // included, is written as JPEG.
    if (upper.size() >= 4 && upper.substr(upper.size() - 4) == ".BMP")
        core::writeBmpFile(utf8(name), picture.ref());
    else
        core::writeJpegFile(utf8(name), picture.ref());
}

void PictureFolder::addFile(const std::string& name, const std::vector<std::uint8_t>& bytes)
{
    // Binary mode writes the bytes as given, with no newline translation.
    std::ofstream out(path_ / core::toPath(name), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::string> PictureFolder::names() const
{
    std::vector<std::string> list;
    // Directory order is not specified, so the names are sorted before they are returned.
    for (const auto& entry : std::filesystem::directory_iterator(path_)) list.push_back(core::toUtf8(entry.path().filename()));
    std::sort(list.begin(), list.end());
    return list;
}

}  // namespace app_testing
