// Stands in for the system information tool: leaves marker.txt beside itself.

#include <windows.h>

#include <cstdio>
#include <string>

int main()
{
    char self[MAX_PATH] = {};
    if (GetModuleFileNameA(nullptr, self, MAX_PATH) == 0)
        return 1;
    std::string path = self;
    path = path.substr(0, path.find_last_of('\\') + 1) + "marker.txt";
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file)
        return 1;
    std::fputs("started\n", file);
    std::fclose(file);
    return 0;
}
