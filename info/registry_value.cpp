#include "registry_value.h"

#include <cstdint>
#include <cstring>

namespace vantrel {

void ReadRegistryValue(unsigned long type, const char* data, std::size_t size, std::string& text)
{
    if (type == RegistryString) {
        const void* nul = std::memchr(data, '\0', size);
        text.assign(data, nul ? static_cast<const char*>(nul) - data : size);
    } else if (type == RegistryNumber && size >= 4) {
        std::uint32_t value = 0;
        for (int i = 3; i >= 0; --i)
            value = (value << 8) | static_cast<unsigned char>(data[i]);
        text = std::to_string(value);
    }
}

} // namespace vantrel
