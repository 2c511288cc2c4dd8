// Stands in for the system information tool: leaves marker.txt beside itself.
// Wide calls throughout, so that it runs from a folder of any name.

#include <windows.h>

#include <cstdio>
#include <string>

int main()
{
    wchar_t self[MAX_PATH] = {};
    if (GetModuleFileNameW(nullptr, self, MAX_PATH) == 0)
        return 1;
    std::wstring path = self;
    path = path.substr(0, path.find_last_of(L'\\') + 1) + L"marker.txt";
    std::FILE* file = _wfopen(path.c_str(), L"w");
    if (!file)
        return 1;
    std::fputs("started\n", file);
    std::fclose(file);
    return 0;
}
