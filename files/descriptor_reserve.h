#pragma once

#include <vector>

namespace vantrel {

// File descriptors held in reserve for the fatal-error box. Where the
// program has run out of them (the last free one went to a data file's
// opening, which then failed), the box still needs some of its own to be
// drawn and to take a key. Held from the start, given back by Release just
// before the box is shown. Windows counts no descriptors: nothing is held
// there.
class DescriptorReserve {
public:
    static constexpr int Count = 16;

    DescriptorReserve();
    ~DescriptorReserve();
    DescriptorReserve(const DescriptorReserve&) = delete;
    DescriptorReserve& operator=(const DescriptorReserve&) = delete;

    void Release();
    int Held() const { return static_cast<int>(held_.size()); }

private:
    std::vector<int> held_;
};

} // namespace vantrel
