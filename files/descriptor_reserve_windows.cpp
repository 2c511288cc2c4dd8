#include "files/descriptor_reserve.h"

namespace vantrel {

DescriptorReserve::DescriptorReserve() = default;

DescriptorReserve::~DescriptorReserve() = default;

void DescriptorReserve::Release() {}

} // namespace vantrel
