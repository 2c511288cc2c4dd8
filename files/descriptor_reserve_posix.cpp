#include "files/descriptor_reserve.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>

namespace vantrel {

std::optional<unsigned long long> DescriptorLimit()
{
    rlimit limit = {};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return std::nullopt;
    return static_cast<unsigned long long>(limit.rlim_cur);
}

DescriptorReserve::DescriptorReserve()
{
    const std::optional<unsigned long long> limit = DescriptorLimit();
    const unsigned long long room = !limit                                                   ? Count
                                    : *limit > static_cast<unsigned long long>(NeededToPlay) ? *limit - NeededToPlay
                                                                                             : 0;
    const int wanted = static_cast<int>(std::min<unsigned long long>(Count, room));
    for (int k = 0; k < wanted; ++k) {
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
