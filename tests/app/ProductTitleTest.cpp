/*
 * Checks that synagogue titles, the product name and the caption follow the static
 * LanguageDocument::code, which the test sets before each group of calls and clears at the end so
 * that no language carries over into later tests.
 */
#include "app/ProductTitle.h"
#include "core/LanguageDocument.h"

#include <gtest/gtest.h>

TEST(ProductTitleTest, SynagogueTitleFollowsTheLanguage)
{
    LanguageDocument::code = "he";
    EXPECT_EQ(FormatSynagogueTitle("אוהל מועד", 2), QStringLiteral("בית הכנסת אוהל מועד"));
    EXPECT_EQ(GetProductName(), QStringLiteral("ולמורה 2"));
    LanguageDocument::code = "en";
    EXPECT_EQ(FormatSynagogueTitle("Beth El", 1), "Synagogue Beth El");
    EXPECT_EQ(FormatSynagogueTitle("Beth El", 4), "Beth El Seminary");
    EXPECT_EQ(FormatSynagogueTitle("Beth El", 9), "Beth El");
    EXPECT_EQ(GetProductCaption(true), "Velmora 2");
    EXPECT_EQ(GetProductCaption(false), "Velmora 2") << "no web address follows while the product has none";
    LanguageDocument::Clear();
}
