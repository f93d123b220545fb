#include <QCoreApplication>
#include <gtest/gtest.h>

// The main of test programs that link no widgets: a core application is all they may need.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
