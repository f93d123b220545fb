#include "support/Globals.h"
#include "support/SplashStatus.h"

#include <gtest/gtest.h>

namespace vx {

TEST(ProgramFolder, DropsTrailingSeparatorsSoFixedNamesJoinAsTheyStand)
{
    SetProgramFolder("/opt/voxtera//");
    EXPECT_EQ(ProgramFolder() + "/data/cue-b.dat", "/opt/voxtera/data/cue-b.dat");
    SetProgramFolder("/");
    EXPECT_EQ(ProgramFolder(), "/");
}

TEST(SplashStatus, ReachesTheHandlerOnlyWhileOneIsInstalled)
{
    int seen = 0;
    SetSplashStatusHandler([&](int code, const QString& text) {
        EXPECT_EQ(code, 2090);
        EXPECT_EQ(text, "5");
        ++seen;
    });
    SplashStatus(2090, "5");
    SetSplashStatusHandler(nullptr);
    SplashStatus(2090, "9");
    EXPECT_EQ(seen, 1);
}

} // namespace vx
