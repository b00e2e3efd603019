// Text the console tool prints: file names made safe for a terminal, names shortened for the bar.
#pragma once

#include <cstddef>
#include <string>

namespace cli {

// Control characters (below 0x20, and 0x7F) written as \n, \t, \r or \xNN, and a backslash
// as \\, so a hostile file name cannot move the cursor, clear the screen or forge a line.
// Other bytes, UTF-8 included, pass unchanged.
std::string escapeControls(const std::string& text);

// The text when it has at most `limit` bytes; else "..." and as much of its end as fits in
// limit - 3 bytes, never starting inside a UTF-8 character.
std::string shortenFromStart(const std::string& text, std::size_t limit);

// Prints "vellumo: " + the escaped line to standard error.
void printProblem(const std::string& line);

}  // namespace cli
