// skin_generator: writes the program's bitmap resources and the default skin, drawn by code.
//
//   skin_generator resources OUTDIR        track.bmp, trackvert.bmp, durudureror.bmp
//   skin_generator skin OUTDIR             the default skin's INI and its 36 pictures
//   skin_generator skin-sand OUTDIR        the second bundled skin, in complementary colours
//   skin_generator preview SKINDIR FILE    a mock-up BMP of the skin in SKINDIR, for review
//
// The output is the same byte for byte on every run and machine; the committed copies in
// src/app/res and skins/default are checked against it by a test.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "core/file_io.h"
#include "core/image/bmp.h"
#include "skinart/default_skin.h"
#include "skinart/preview.h"
#include "skinart/program_resources.h"
#include "skinart/sand_skin.h"

namespace {

int usage()
{
    std::fputs("usage: skin_generator resources OUTDIR\n"
               "       skin_generator skin OUTDIR\n"
               "       skin_generator skin-sand OUTDIR\n"
               "       skin_generator preview SKINDIR FILE.bmp\n",
               stderr);
    return 2;
}

void writeAll(const std::string& dir, const std::vector<skinart::GeneratedFile>& files)
{
    std::filesystem::create_directories(core::toPath(dir));
    for (const skinart::GeneratedFile& f : files) {
        core::writeFileReplacing(dir + "/" + f.name, f.bytes);
        std::printf("%s/%s\n", dir.c_str(), f.name.c_str());
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) return usage();
    const std::string command = argv[1];
    try {
        if (command == "resources" && argc == 3) {
            writeAll(argv[2], skinart::programResources());
        } else if (command == "skin" && argc == 3) {
            writeAll(argv[2], skinart::defaultSkin());
        } else if (command == "skin-sand" && argc == 3) {
            writeAll(argv[2], skinart::sandSkin());
        } else if (command == "preview" && argc == 4) {
            core::writeBmpFile(argv[3], skinart::composePreview(argv[2]).ref());
        } else {
            return usage();
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "skin_generator: %s\n", e.what());
        return 1;
    }
    return 0;
}
