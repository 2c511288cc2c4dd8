#include "files/descriptor_reserve.h"

#include <fcntl.h>
#include <unistd.h>

namespace vantrel {

DescriptorReserve::DescriptorReserve()
{
    for (int k = 0; k < Count; ++k) {
        const int held = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (held < 0)
            break;
        held_.push_back(held);
    }
}

DescriptorReserve::~DescriptorReserve() { Release(); }

void DescriptorReserve::Release()
{
    for (const int held : held_)
        ::close(held);
    held_.clear();
}

} // namespace vantrel
