// TQuickIni: line splitting, section index, key lookup and integer conversion.
#include "core/skinfile/quick_ini.h"

#include "core/skinfile/str_to_int.h"
#include "core/skinfile/text_lines.h"

namespace core {

namespace {

// Every byte up to 32 counts as blank, so control characters trim away along with spaces; the
// unsigned cast keeps bytes above 127 from being treated as negative and trimmed.
bool isBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

std::string trim(const std::string& s)
{
    std::size_t begin = 0;
    std::size_t end = s.size();
    while (begin < end && isBlank(s[begin]))
        ++begin;
    while (end > begin && isBlank(s[end - 1]))
        --end;
    return s.substr(begin, end - begin);
}

// Only A to Z are folded, byte by byte, so key and section matching never depends on the locale
// and leaves non-ASCII bytes as they are.
char asciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string lower(std::string s)
{
    for (char& c : s)
        c = asciiLower(c);
    return s;
}

bool equalsIgnoreCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (asciiLower(a[i]) != asciiLower(b[i]))
            return false;
    return true;
}

bool isSectionLine(const std::string& line)
{
    if (line.empty())
        return false;
    const std::string t = trim(line);
    return !t.empty() && t.front() == '[' && t.back() == ']';
}

// The key is everything before the first '=', trimmed and lowered; a line without '=' yields an
// empty key.
std::string keyOfLine(const std::string& line)
{
    const std::size_t eq = line.find('=');
    if (eq == std::string::npos)
        return {};
    return lower(trim(line.substr(0, eq)));
}

// Only the first '=' splits, so "a = b=c" gives "b=c" for key "a". An empty key always yields an
// empty value.
std::string valueOfLine(const std::string& line, const std::string& key)
{
    if (line.empty() || key.empty())
        return {};
    const std::size_t eq = line.find('=');
    if (eq == std::string::npos || keyOfLine(line) != key)
        return {};
    return trim(line.substr(eq + 1));
}

}  // namespace

void TQuickIni::LoadFromStream(const std::vector<std::uint8_t>* stream)
{
    if (stream)
        LoadFromStream(std::span<const std::uint8_t>(*stream));
}

void TQuickIni::LoadFromStream(std::span<const std::uint8_t> bytes)
{
    loadFromText(std::string(bytes.begin(), bytes.end()));
}

// Stored lines are already trimmed, and blank lines and ';' comments are dropped. Each header is
// recorded with its index in lines_, which ReadString later scans from.
void TQuickIni::loadFromText(const std::string& text)
{
    lines_.clear();
    sections_.clear();
    for (const std::string& raw : splitTextLines(text)) {
        std::string line = trim(raw);
        if (line.empty() || line.front() == ';')
            continue;
        lines_.push_back(line);
        if (line.front() == '[' && line.back() == ']')
            sections_.emplace_back(line, static_cast<int>(lines_.size() - 1));
    }
}

// A null target throws rather than being ignored.
void TQuickIni::ReadSections(std::vector<std::string>* strings) const
{
    if (!strings)
        throw EAssertionFailed(kStringsUnassignedMessage);
    strings->clear();
    for (const auto& section : sections_) {
        std::string name = trim(section.first);
        // Drop the brackets; a header "[]" or "[x]" leaves little or nothing, which is fine.
        name = name.size() >= 2 ? name.substr(1, name.size() - 2) : std::string();
        strings->push_back(trim(name));
    }
}

std::vector<std::string> TQuickIni::ReadSections() const
{
    std::vector<std::string> names;
    ReadSections(&names);
    return names;
}

// Matching uses the whole bracketed header, so "[ Main ]" is not found for "Main". With duplicate
// headers, the first one wins.
int TQuickIni::findSectionLine(const std::string& section) const
{
    const std::string header = "[" + section + "]";
    for (const auto& entry : sections_)
        if (equalsIgnoreCase(entry.first, header))
            return entry.second;
    return -1;
}

// The search runs from the line after the header up to the next header, and the first line with
// the key wins. An empty key or an empty value falls back to the default, because valueOfLine
// returns empty for both.
std::string TQuickIni::ReadString(const std::string& section, const std::string& key,
                                  const std::string& defaultValue) const
{
    const std::string lowerKey = lower(key);
    if (lines_.empty())
        return defaultValue;
    const int header = findSectionLine(section);
    if (header < 0)
        return defaultValue;
    for (std::size_t i = static_cast<std::size_t>(header) + 1; i < lines_.size(); ++i) {
        const std::string& line = lines_[i];
        if (isSectionLine(line))
            break;
        if (keyOfLine(line) == lowerKey) {
            const std::string value = valueOfLine(line, lowerKey);
            return value.empty() ? defaultValue : value;
        }
    }
    return defaultValue;
}

// A leading "0x" is swapped for "$" before conversion, so "0x1F" becomes "$1F". A bare "0x" has
// size 2 and passes through unchanged.
std::int32_t TQuickIni::ReadInteger(const std::string& section, const std::string& key,
                                    std::int32_t defaultValue) const
{
    std::string text = ReadString(section, key, "");
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        text = "$" + text.substr(2);
    if (text.empty())
        return defaultValue;
    return strToIntDef(text, defaultValue);
}

}  // namespace core
