/*
 * Empty bodies: a step here installs no handler and no alarm.
 */
#include "app/start_step.h"

namespace vantrel {

StartStep::StartStep(const QString&, const QString&, unsigned) {}

StartStep::~StartStep() = default;

} // namespace vantrel
