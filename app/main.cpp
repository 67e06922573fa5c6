#include <cstdio>

int main()
{
    std::puts("quillmark: the engine is not built yet");
    return 0;
}
