/*
 * Ends the start early, with a message and status 1, when the descriptor limit is below what play
 * needs; main() asks before it makes its DescriptorReserve or QApplication.
 */
#include "app/process_limits.h"

#include "files/descriptor_reserve.h"

#include "app/standard_streams.h"

#include <QString>

namespace vantrel {

std::optional<int> RefuseTooFewDescriptors()
{
    const std::optional<unsigned long long> limit = DescriptorLimit();
    // An empty limit counts as enough, and one equal to the need passes.
    if (!limit || *limit >= static_cast<unsigned long long>(DescriptorReserve::NeededToPlay))
        return std::nullopt;
    Tell(QStringLiteral("The game cannot start: the process may have %1 files open at once, and the game needs %2 "
                        "to show its windows and read its data files. Allow it more (ulimit -n %3).\n")
             .arg(*limit)
             .arg(DescriptorReserve::NeededToPlay)
             .arg(DescriptorReserve::NeededToPlay + DescriptorReserve::Count),
         true);
    return 1;
}

} // namespace vantrel
