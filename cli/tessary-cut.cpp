#include <cstdio>

int main()
{
    std::puts("tessary-cut: not built yet");
    return 0;
}
