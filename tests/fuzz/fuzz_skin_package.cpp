// Fuzz target: the skin package reader, on compressed skin files and on expanded packages.
#include <cstdint>
#include <span>

#include "core/error.h"
#include "core/skinfile/skin_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::span<const std::uint8_t> bytes(data, size);
    // Each input is tried as a compressed package and as an expanded one, with a fresh reader for
    // each pass.
    for (bool expanded : {false, true}) {
        core::TSkinReader reader([](const std::string&) {});
        // The 64 KiB cap bounds what one entry may expand to, which keeps each run small.
        reader.setMaxExpandedSize(1 << 16);
        try {
            bool loaded = expanded ? reader.loadExpanded(bytes) : reader.LoadPackage(bytes);
            // A false return means the bytes were refused without an exception, so there is
            // nothing to extract.
            if (!loaded) continue;
            std::vector<std::uint8_t> out;
            std::string found;
            reader.FindEntry(".ini", out, found);
            // Each entry is extracted by its name, so every decode path an entry can take is
            // reached.
            for (int i = 0; i < reader.entryCount(); ++i) reader.ExtractEntry(reader.names()[i], out);
        } catch (const core::Error&) {
        }
    }
    return 0;
}
