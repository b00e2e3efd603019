// Entry of the toolkit tests: the application is initialised once, as a program does, and the
// probe classes are registered for the layout reader.
#include <gtest/gtest.h>

#include "probes.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    toolkit::Application->Initialize();
    toolkit::Application->SetTitle(L"Vellumo toolkit tests");
    probes::RegisterProbes();
    return RUN_ALL_TESTS();
}
