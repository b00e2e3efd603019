// Text at the Win32 boundary: UTF-8 program text to UTF-16 and back, the ANSI code page, and
// the case-insensitive comparisons of names (components, classes, properties, identifiers).
#pragma once

#include <string>
#include <string_view>

namespace toolkit {

// UTF-8 to UTF-16. Invalid sequences become U+FFFD; the result never fails.
std::wstring toWide(std::string_view utf8);
// UTF-16 to UTF-8. An unpaired surrogate becomes U+FFFD.
std::string toUtf8(std::wstring_view wide);

// 8-bit text in a Windows code page (the system's ANSI page by default) to UTF-16 and back.
// Characters the page cannot hold become the page's default character.
std::wstring ansiToWide(std::string_view text, unsigned codePage = 0);
std::string wideToAnsi(std::wstring_view text, unsigned codePage = 0);

// Names compare without regard to ASCII letter case, the way identifiers of the classic toolkit
// do; bytes outside ASCII compare exactly.
bool sameText(std::string_view a, std::string_view b);
// < 0, 0 or > 0 like strcmp, ASCII letters folded to upper case first.
int compareText(std::string_view a, std::string_view b);
std::string upperCase(std::string_view text);
std::string lowerCase(std::string_view text);
std::wstring upperCase(std::wstring_view text);

// A Pascal identifier: a letter or '_' and then letters, digits or '_' (ASCII only).
bool isValidIdent(std::string_view text);

}  // namespace toolkit
