#pragma once

#include <optional>
#include <vector>

namespace vantrel {

// File descriptors held in reserve for the fatal-error box. Where the
// program has run out of them (the last free one went to a data file's
// opening, which then failed), the box still needs some of its own to be
// drawn and to take a key. Held from the start, given back by Release just
// before the box is shown. Windows counts no descriptors: nothing is held
// there.
//
// The reserve never takes what the game needs to play: where the process
// may have fewer than NeededToPlay + Count files open at once, it holds only
// what lies above NeededToPlay, or nothing.
class DescriptorReserve {
public:
    static constexpr int Count = 16;
    // The files the game has open at once at most, its standard streams
    // among them, with room to spare: 14 measured under X11 and 17 under
    // Wayland, a whole game played, a link opened, the system information
    // tool started and a message box shown.
    static constexpr int NeededToPlay = 24;

    DescriptorReserve();
    ~DescriptorReserve();
    DescriptorReserve(const DescriptorReserve&) = delete;
    DescriptorReserve& operator=(const DescriptorReserve&) = delete;

    void Release();
    int Held() const { return static_cast<int>(held_.size()); }

private:
    std::vector<int> held_;
};

// How many files the process may have open at once (its soft limit, as
// ulimit -n sets it); none where the system sets no limit or counts no
// descriptors (Windows).
std::optional<unsigned long long> DescriptorLimit();

} // namespace vantrel
