/*
 * Holds the run's shared objects in one function-local static. The store, options and codec are
 * made by the two Create calls. The sound system and the prefetch exist from first use.
 * SharedServices hands out plain pointers to all of them.
 */
#include "app/SharedObjects.h"

#include "audio/SoundSystem.h"
#include "course/UnitPrefetch.h"
#include "support/FileStore.h"
#include "support/StageOptions.h"
#include "support/SystemKit.h"
#include "support/ZCodec.h"

#include <memory>

namespace vx {

namespace {
struct Owned {
    std::unique_ptr<FileStore> store;
    std::unique_ptr<StageOptions> options;
    std::unique_ptr<ZCodec> codec;
    SoundSystem sound;
    UnitPrefetch prefetch;
};
Owned& Objects()
{
    static Owned objects;
    return objects;
}
} // namespace

void CreateFileStoreAndOptions()
{
    Objects().store = std::make_unique<FileStore>();
    Objects().options = std::make_unique<StageOptions>();
}

void CreateCodec()
{
    Objects().codec = std::make_unique<ZCodec>();
}

RunServices SharedServices()
{
    return RunServices{Objects().store.get(), Objects().options.get(), Objects().codec.get(), &Objects().sound,
                       &Objects().prefetch};
}

std::int16_t SavedUnitNumber()
{
    const StageOptions* options = Objects().options.get();
    // Before CreateFileStoreAndOptions has run, the saved unit is 0.
    return options ? static_cast<std::int16_t>(options->SavedUnit()) : 0;
}

int ShellLibraryVersion()
{
    return ShellUtilityVersion();
}

void ReleaseSharedObjects()
{
    Owned& objects = Objects();
    objects.store.reset();
    objects.options.reset();
    objects.codec.reset();
    // Both are held by value, not by pointer, so the sound system is replaced with a default one
    // and the prefetch is waited on rather than destroyed.
    objects.sound = SoundSystem{};
    objects.prefetch.Wait();
}

} // namespace vx
