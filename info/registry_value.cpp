#include "info/registry_value.h"

#include <cstdint>

namespace vantrel {

bool ReadRegistryValue(unsigned long type, const unsigned char* data, std::size_t size, std::u16string& text)
{
    if (type == RegistryString || type == RegistryExpandableString) {
        std::u16string value;
        for (std::size_t i = 0; i + 1 < size; i += 2) {
            const auto unit = static_cast<char16_t>(data[i] | (data[i + 1] << 8));
            if (unit == 0)
                break;
            value += unit;
        }
        text = value;
        return true;
    }
    if (type == RegistryNumber && size >= 4) {
        std::uint32_t value = 0;
        for (int i = 3; i >= 0; --i)
            value = (value << 8) | data[i];
        const std::string digits = std::to_string(value);
        text.assign(digits.begin(), digits.end());
        return true;
    }
    return false;
}

} // namespace vantrel
