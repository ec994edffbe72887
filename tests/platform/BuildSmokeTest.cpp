#include <gtest/gtest.h>

#include <QGuiApplication>
#include <clocale>
#include <cstdio>

// The test runner resets LC_NUMERIC as main() does; numbers in SQL rely on it.
TEST(Runner, NumbersUseThePointAsDecimalSeparator)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", 1.5);
    EXPECT_STREQ("1.50", text);
}
