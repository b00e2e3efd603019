// A temporary folder of pictures (and other files) for the app tests, removed afterwards.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace app_testing {

class PictureFolder {
public:
    // A new empty folder under the system's temporary folder.
    PictureFolder();
    ~PictureFolder();
    PictureFolder(const PictureFolder&) = delete;
    PictureFolder& operator=(const PictureFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::wstring wide() const { return path_.wstring(); }
    std::string utf8(const std::string& name = "") const;

    // A width x height picture with a smooth pattern, as JPEG or BMP by the name's extension.
    void addPicture(const std::string& name, int width, int height);
    // Any bytes under that name.
    void addFile(const std::string& name, const std::vector<std::uint8_t>& bytes);
    // The names of the files in the folder, sorted.
    std::vector<std::string> names() const;

private:
    std::filesystem::path path_;
};

}  // namespace app_testing
