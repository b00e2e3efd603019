// Text at the Win32 boundary: UTF-8, UTF-16, ANSI code pages, and case-insensitive names.
#include "toolkit/text.h"

#include <climits>

#include "toolkit/windows_api.h"

namespace toolkit {

namespace {

// Only bytes 'a' to 'z' change. The bytes of UTF-8 sequences lie outside that range and pass
// through unchanged.
char upperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The Win32 converters take int lengths; text beyond that converts to nothing rather than
// being cut in the middle of a character (no text of the program comes near 2 GB).
int checkedLength(std::size_t size)
{
    // -1 marks text too long for the int length; the callers treat it like empty input.
    return size > static_cast<std::size_t>(INT_MAX) ? -1 : static_cast<int>(size);
}

std::wstring multiByteToWide(std::string_view text, unsigned codePage)
{
    int length = checkedLength(text.size());
    // Empty or oversized input gives an empty result without any call to Win32.
    if (length <= 0) return {};
    // The first call, with no buffer, only measures the output. The second call fills a string of
    // exactly that size. The lengths are explicit, so no terminator is added.
    int needed = MultiByteToWideChar(codePage, 0, text.data(), length, nullptr, 0);
    if (needed <= 0) return {};
    std::wstring result(static_cast<std::size_t>(needed), L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), length, result.data(), needed);
    return result;
}

std::string wideToMultiByte(std::wstring_view text, unsigned codePage)
{
    int length = checkedLength(text.size());
    if (length <= 0) return {};
    int needed = WideCharToMultiByte(codePage, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    if (needed <= 0) return {};
    std::string result(static_cast<std::size_t>(needed), '\0');
    WideCharToMultiByte(codePage, 0, text.data(), length, result.data(), needed, nullptr, nullptr);
    return result;
}

}  // namespace

std::wstring toWide(std::string_view utf8) { return multiByteToWide(utf8, CP_UTF8); }
std::string toUtf8(std::wstring_view wide) { return wideToMultiByte(wide, CP_UTF8); }

std::wstring ansiToWide(std::string_view text, unsigned codePage)
{
    // A code page of 0 means the system's ANSI page.
    return multiByteToWide(text, codePage == 0 ? CP_ACP : codePage);
}

std::string wideToAnsi(std::wstring_view text, unsigned codePage)
{
    return wideToMultiByte(text, codePage == 0 ? CP_ACP : codePage);
}

bool sameText(std::string_view a, std::string_view b)
{
    // Texts of different byte lengths are never equal, since bytes are compared one to one.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (upperAscii(a[i]) != upperAscii(b[i])) return false;
    return true;
}

int compareText(std::string_view a, std::string_view b)
{
    std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        auto ca = static_cast<unsigned char>(upperAscii(a[i]));
        auto cb = static_cast<unsigned char>(upperAscii(b[i]));
        // Bytes compare as unsigned after folding to upper case, so UTF-8 bytes sort after ASCII.
        // For example, "a" against "_" compares 'A' (0x41) with 0x5F and gives -1.
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    // When one text is a prefix of the other, the shorter one comes first. For example, "ab"
    // against "ABC" gives -1.
    return a.size() < b.size() ? -1 : 1;
}

std::string upperCase(std::string_view text)
{
    std::string result(text);
    for (char& c : result) c = upperAscii(c);
    return result;
}

std::string lowerCase(std::string_view text)
{
    std::string result(text);
    for (char& c : result) c = lowerAscii(c);
    return result;
}

std::wstring upperCase(std::wstring_view text)
{
    std::wstring result(text);
    for (wchar_t& c : result)
        if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
    return result;
}

bool isValidIdent(std::string_view text)
{
    if (text.empty()) return false;
    auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
    if (!letter(text[0])) return false;
    // Digits are allowed only after the first character, so "_1" is valid and "1a" is not.
    for (char c : text.substr(1))
        if (!letter(c) && !(c >= '0' && c <= '9')) return false;
    return true;
}

}  // namespace toolkit
