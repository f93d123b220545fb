/*
 * Keeps one process-wide Services record, which ScopedServices swaps in and restores when it
 * leaves scope.
 */
#include "Platform.h"

namespace vx::platform {

Services& Platform()
{
    static Services services;
    return services;
}

ScopedServices::ScopedServices(const Services& services) : previous_(Platform())
{
    Platform() = services;
}

ScopedServices::~ScopedServices()
{
    Platform() = previous_;
}

} // namespace vx::platform
