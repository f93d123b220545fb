#include "app/SharedObjects.h"

#include "support/FileStore.h"
#include "support/Globals.h"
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
    TheFileStore = Objects().store.get();
    Objects().options = std::make_unique<StageOptions>();
    TheStageOptions = Objects().options.get();
}

void CreateCodec()
{
    Objects().codec = std::make_unique<ZCodec>();
    TheCodec = Objects().codec.get();
}

std::int16_t SavedUnitNumber()
{
    return TheStageOptions ? static_cast<std::int16_t>(TheStageOptions->SavedUnit()) : 0;
}

int ShellLibraryVersion()
{
    return ShellUtilityVersion();
}

void ReleaseSharedObjects()
{
    TheFileStore = nullptr;
    TheStageOptions = nullptr;
    TheCodec = nullptr;
    Objects() = Owned{};
}

} // namespace vx
