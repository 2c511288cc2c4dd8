// Feeds the jump list reader arbitrary bytes. Whatever the file holds, the
// reader either returns a well-formed list or rejects the file with a
// message naming it; anything else stops the fuzzer.

#include "game/data_file_error.h"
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
        Require(list.Count >= 0 && list.Count <= vantrel::MaxJumps);
        Require(list.From[0] == 0 && list.To[0] == 0 && list.Over[0] == 0);
        for (int k = 1; k <= vantrel::MaxJumps; ++k) {
            if (k <= list.Count) {
                Require(IsHole(list.From[k]) && IsHole(list.To[k]) && IsHole(list.Over[k]));
                Require(list.From[k] != list.To[k] && list.From[k] != list.Over[k] && list.To[k] != list.Over[k]);
            }
            else
                Require(list.From[k] == 0 && list.To[k] == 0 && list.Over[k] == 0);
        }
    } catch (const vantrel::DataFileError& error) {
        Require(std::string_view(error.what()).substr(0, 10) == "mpeg.dat, ");
    }
    return 0;
}
