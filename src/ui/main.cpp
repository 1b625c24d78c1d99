// Program start of Varnel. The windows are not built yet: say so plainly and fail.
#include <cstdio>

int main()
{
    std::fputs("Varnel: the main window is not built yet; only the computing core and its tests exist.\n"
               "Run 'make test' to exercise them.\n",
               stderr);
    return 1;
}
