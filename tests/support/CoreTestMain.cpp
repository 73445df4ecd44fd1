// GoogleTest main for the core tests.
#include "TestHome.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    kelvar::test::UseTestHome(KELVAR_TEST_HOME);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
