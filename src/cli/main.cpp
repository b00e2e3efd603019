// Entry point of the console tool.
#include <cstdio>

int main()
{
    std::puts("vellumo");
    return 0;
}
