// `vellumo skin inspect`: the loaded skin, slot by slot, as text or JSON.
#pragma once

#include <string>

namespace cli {

// Loads the skin file as the program does and prints it; returns the exit status.
int inspectSkin(const std::string& path, bool json);

}  // namespace cli
