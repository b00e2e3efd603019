// Entry of the app tests: the application is initialised and titled as the program does it.
#include <gtest/gtest.h>

#include "toolkit/application.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    toolkit::Application->Initialize();
    toolkit::Application->SetTitle(L"Vellumo");
    return RUN_ALL_TESTS();
}
