// Feeds the jump list reader arbitrary bytes. Whatever the file holds, the
// reader either returns a well-formed list or rejects the file with a
// message naming it; anything else stops the fuzzer.

#include "files/data_file_error.h"

#include "game/jump_list.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

bool IsHole(int value) { return value >= vantrel::FirstHole && value <= vantrel::LastHole; }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const vantrel::JumpList list = vantrel::ParseJumpList(text);
        Require(list.count >= 0 && list.count <= vantrel::MaxJumps);
        Require(list.from[0] == 0 && list.to[0] == 0 && list.over[0] == 0);
        for (int k = 1; k <= vantrel::MaxJumps; ++k) {
            if (k <= list.count) {
                Require(IsHole(list.from[k]) && IsHole(list.to[k]) && IsHole(list.over[k]));
                Require(list.from[k] != list.to[k] && list.from[k] != list.over[k] && list.to[k] != list.over[k]);
            } else
                Require(list.from[k] == 0 && list.to[k] == 0 && list.over[k] == 0);
        }
    } catch (const vantrel::DataFileError& error) {
        Require(std::string_view(error.what()).substr(0, 10) == "mpeg.dat, ");
    }
    return 0;
}
