// Shared helpers of the core tests.
#include "test_support.h"

#include <atomic>
#include <random>

#include "core/file_io.h"

namespace testing_support {

// VELLUMO_FIXTURES is a macro supplied at build time, and `relative` is appended unchanged after a
// single slash, so "bmp/a.bmp" becomes "<fixtures>/bmp/a.bmp".
std::string fixturePath(const std::string& relative)
{
    return std::string(VELLUMO_FIXTURES) + "/" + relative;
}

TempDir::TempDir()
{
    // The counter is shared by every TempDir in the process. Even if random_device repeats a
    // value, two folders made by this process still get different names.
    static std::atomic<int> counter{0};
    std::random_device random;
    path_ = std::filesystem::temp_directory_path() /
            ("vellumo-test-" + std::to_string(random()) + "-" + std::to_string(counter++));
    // This overload throws std::filesystem::error if the folder cannot be made, so a test never
    // runs with a missing folder.
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir()
{
    // The error_code overload keeps the destructor from throwing. A folder that cannot be removed
    // is simply left behind.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::file(const std::string& name) const
{
    return core::toUtf8(path_ / core::toPath(name));
}

core::Bitmap makePattern(int width, int height, std::uint32_t seed, core::RowOrder order)
{
    core::Bitmap bitmap(width, height, core::PixelFormat::Bgr24, order);
    std::mt19937 random(seed);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* p = bitmap.row(y);
        for (int x = 0; x < width; ++x, p += 3) {
            // Cells are 7 pixels wide and 5 high, and every third diagonal band of cells is an
            // edge. For example, (0,0) gives 0%3 and is an edge, while (7,0) gives 1 and is not.
            bool edge = ((x / 7) + (y / 5)) % 3 == 0;
            // The divisor is guarded so a width of 1 gives 0 instead of dividing by zero. For
            // wider pictures the last column reaches exactly 255.
            p[0] = static_cast<std::uint8_t>(edge ? 255 : (x * 255) / (width > 1 ? width - 1 : 1));
            p[1] = static_cast<std::uint8_t>(edge ? 0 : (y * 255) / (height > 1 ? height - 1 : 1));
            // There is one draw per pixel in row order, so the same seed and size always give the
            // same red channel.
            p[2] = static_cast<std::uint8_t>(random() & 0xFF);
        }
    }
    return bitmap;
}

core::Bitmap makeFlat(int width, int height, std::uint8_t b, std::uint8_t g, std::uint8_t r)
{
    core::Bitmap bitmap(width, height);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* p = bitmap.row(y);
        for (int x = 0; x < width; ++x, p += 3) {
            p[0] = b;
            p[1] = g;
            p[2] = r;
        }
    }
    return bitmap;
}

}  // namespace testing_support
