#include "files/descriptor_reserve.h"

namespace vantrel {

std::optional<unsigned long long> DescriptorLimit() { return std::nullopt; }

DescriptorReserve::DescriptorReserve() = default;

DescriptorReserve::~DescriptorReserve() = default;

void DescriptorReserve::Release() {}

} // namespace vantrel
