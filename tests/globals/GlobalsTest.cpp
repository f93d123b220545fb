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
    SetSplashStatusHandler([&](Msg code, const QString& text) {
        EXPECT_EQ(static_cast<int>(code), 2090);
        EXPECT_EQ(text, "5");
        ++seen;
    });
    SplashStatus(Msg::StatusUnitPercent, "5");
    SetSplashStatusHandler(nullptr);
    SplashStatus(Msg::StatusUnitPercent, "9");
    EXPECT_EQ(seen, 1);
}

} // namespace vx
