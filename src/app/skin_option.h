// The skin a user asks for on the command line ("--skin FILE") instead of the one stored in the
// main window: found among the arguments, checked, and given to the skin component.
#pragma once

#include <string>

#include "skinengine/skin_data.h"

namespace app {

// The argument after "--skin" (or the text after "--skin="); empty when there is none.
std::wstring SkinFileArgument(int argc, wchar_t** argv);

// Loads the file into the component (its SkinFile) when it is a skin the engine can read, and
// answers an empty text. Otherwise the component keeps the skin it has, and the answer is the
// reason, for the user.
std::wstring UseSkinFile(skinengine::TSkinData* skinData, const std::wstring& path);

// The message shown when a skin file named on the command line cannot be used.
std::wstring SkinFileRefused(const std::wstring& path, const std::wstring& reason);

}  // namespace app
