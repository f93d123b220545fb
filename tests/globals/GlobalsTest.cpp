/*
 * Checks two things: that the program folder is kept without trailing separators so fixed names
 * join to it directly, and that splash status texts reach a handler only while one is set.
 */
#include "support/Globals.h"
#include "support/SplashStatus.h"
#include "text/Catalog.h"

#include <gtest/gtest.h>

namespace vx {

TEST(ProgramFolder, DropsTrailingSeparatorsSoFixedNamesJoinAsTheyStand)
{
    SetProgramFolder("/opt/voxtera//");
    EXPECT_EQ(ProgramFolder() + "/data/cue-b.dat", "/opt/voxtera/data/cue-b.dat");
    // The root alone keeps its single slash.
    SetProgramFolder("/");
    EXPECT_EQ(ProgramFolder(), "/");
}

TEST(SplashStatus, ReachesTheHandlerOnlyWhileOneIsInstalled)
{
    int seen = 0;
    SetSplashStatusHandler([&](const QString& text) {
        EXPECT_EQ(text, texts::StatusUnitPercent(5));
        ++seen;
    });
    SplashStatus(texts::StatusUnitPercent(5));
    // Clearing the handler with nullptr sends later status texts nowhere, so the count stays at
    // one.
    SetSplashStatusHandler(nullptr);
    SplashStatus(texts::StatusUnitPercent(9));
    EXPECT_EQ(seen, 1);
}

} // namespace vx
