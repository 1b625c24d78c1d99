// One application for all window tests, offscreen unless the caller chose a platform.
#include "ui/app/UnitApplication.h"

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::testing::InitGoogleTest(&argc, argv);
    TVarnelApplication App(argc, argv);
    return RUN_ALL_TESTS();
}
