// Hostile skin files kept as fixtures: each must expand to its exact size or fail with a clear error.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "core/error.h"
#include "core/file_io.h"
#include "core/skinfile/lzh.h"
#include "core/skinfile/skin_reader.h"
#include "../test_support.h"

using namespace core;

namespace {

enum class Outcome { LzhError, FormatError, UnknownVersion, Expands };

struct Expectation {
    Outcome outcome;
    std::size_t expandedSize = 0;  // for Expands
};

// One row per file in tests/fixtures/crashers whose name starts with lzh- or pkg-.
const std::map<std::string, Expectation>& crasherTable()
{
    static const std::map<std::string, Expectation> table = {
        {"lzh-negative-size.bin", {Outcome::LzhError}},
        {"lzh-huge-size.bin", {Outcome::LzhError}},
        // Streams that need more input than the file holds are refused as truncated.
        {"lzh-noise.bin", {Outcome::LzhError}},
        {"lzh-size-only.bin", {Outcome::LzhError}},
        {"lzh-truncated.bin", {Outcome::LzhError}},
        // 13 bytes of stream that claim 32 MB: refused as soon as the stream runs out, not after
        // expanding megabytes of filler (a slow unit the fuzzer found).
        {"lzh-few-bytes-claim-32-mb.bin", {Outcome::LzhError}},
        {"pkg-short-header.bin", {Outcome::FormatError}},
        {"pkg-namelist-past-end.bin", {Outcome::FormatError}},
        {"pkg-sizes-past-end.bin", {Outcome::FormatError}},
        {"pkg-negative-size.bin", {Outcome::FormatError}},
        {"pkg-entries-past-end.bin", {Outcome::FormatError}},
        {"pkg-size-overflow.bin", {Outcome::FormatError}},
        {"pkg-unknown-version.bin", {Outcome::UnknownVersion}},
    };
    return table;
}

}  // namespace

TEST(SkinFileCrashers, EveryFileFailsCleanly)
{
    for (const auto& [name, expected] : crasherTable()) {
        SCOPED_TRACE(name);
        const auto bytes = readFile(testing_support::fixturePath("crashers/" + name));
        int messages = 0;
        TSkinReader reader([&](const std::string&) { ++messages; });
        switch (expected.outcome) {
        case Outcome::LzhError:
            EXPECT_THROW(expandLzh(bytes), ElzhException);
            EXPECT_THROW(reader.LoadPackage(bytes), ElzhException);
            break;
        case Outcome::FormatError:
            EXPECT_THROW(reader.LoadPackage(bytes), FormatError);
            EXPECT_EQ(reader.entryCount(), 0);
            break;
        case Outcome::UnknownVersion:
            EXPECT_FALSE(reader.LoadPackage(bytes));
            EXPECT_EQ(messages, 1);
            break;
        case Outcome::Expands:
            EXPECT_EQ(expandLzh(bytes).size(), expected.expandedSize);
            try {
                reader.LoadPackage(bytes);  // whatever the filler holds, no crash
            } catch (const core::Error&) {
            }
            break;
        }
    }
}

TEST(SkinFileCrashers, EveryFixtureHasARow)
{
    for (const auto& file : std::filesystem::directory_iterator(testing_support::fixturePath("crashers"))) {
        const std::string name = file.path().filename().string();
        if (name.rfind("lzh-", 0) == 0 || name.rfind("pkg-", 0) == 0) {
            EXPECT_TRUE(crasherTable().count(name)) << name << " has no expectation";
        }
    }
}
