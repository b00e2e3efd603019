// Printing a loaded skin. (Filled in with the skin data model.)
#include "skin_inspect.h"

#include <cstdio>

namespace cli {

int inspectSkin(const std::string& path, bool)
{
    std::fprintf(stderr, "vellumo skin inspect: %s: the skin loader is not built yet\n", path.c_str());
    return 1;
}

}  // namespace cli
