// TQuickIni: the read-only INI reader for skin descriptions.
//
// The text is kept as bytes (no character set conversion). Loading keeps only significant lines,
// each trimmed of every character up to and including the blank (codes 0..32) at both ends;
// empty lines and lines whose trimmed text starts with ";" are dropped. A line ends at CR, LF or
// NUL; a NUL also ends the text. Section names compare without regard to ASCII letter case, and so
// do key names; values keep their case and everything after the first "=", only trimmed. Within a
// section the first line with a matching key decides, even when its value is empty.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/error.h"

namespace core {

// A caller broke an operation's precondition; raised where the classic code asserts.
class EAssertionFailed : public Error {
public:
    using Error::Error;
};

inline constexpr const char* kStringsUnassignedMessage = "The parameter Strings is unassigned!";

class TQuickIni {
public:
    TQuickIni() = default;

    // Replaces the content with the INI text in `stream`, from its start to its end. A null stream
    // leaves the reader as it is.
    void LoadFromStream(const std::vector<std::uint8_t>* stream);
    void LoadFromStream(std::span<const std::uint8_t> bytes);
    void loadFromText(const std::string& text);

    // Replaces the list's content with the section names in file order, duplicates included, as
    // written but without brackets and surrounding blanks. Throws EAssertionFailed with
    // kStringsUnassignedMessage for a null list.
    void ReadSections(std::vector<std::string>* strings) const;
    std::vector<std::string> ReadSections() const;

    std::string ReadString(const std::string& section, const std::string& key,
                           const std::string& defaultValue) const;
    // ReadString converted with strToInt rules, "0x"/"0X" at the start read as "$"; the default
    // when the text is empty or not a number.
    std::int32_t ReadInteger(const std::string& section, const std::string& key,
                             std::int32_t defaultValue) const;

    // Significant lines, trimmed, in file order.
    const std::vector<std::string>& Lines() const { return lines_; }
    // Header lines as written (trimmed, brackets included) with their index in Lines().
    const std::vector<std::pair<std::string, int>>& Sections() const { return sections_; }

private:
    int findSectionLine(const std::string& section) const;

    std::vector<std::string> lines_;
    std::vector<std::pair<std::string, int>> sections_;
};

}  // namespace core
