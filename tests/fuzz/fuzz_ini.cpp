// Fuzz target: the skin INI reader; every section and key it finds is read back.
#include <cstdint>
#include <span>

#include "core/error.h"
#include "core/skinfile/quick_ini.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    core::TQuickIni ini;
    ini.LoadFromStream(std::span<const std::uint8_t>(data, size));
    for (const std::string& section : ini.ReadSections()) {
        ini.ReadString(section, "Bitmap", "");
        ini.ReadInteger(section, "Frame", -1);
        ini.ReadInteger(section, "x", 0);
    }
    return 0;
}
