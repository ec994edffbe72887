/*
 * Checks the XML form of the report, queue and letter report settings, and the font heights worked
 * out from report sizes. Settings are written into an XmlDocument and looked at as a tree or as
 * text, then read into a fresh object that must equal the first.
 */
#include <gtest/gtest.h>

#include "XmlTestSupport.h"

#include "settings/LetterAccountReportSettings.h"
#include "settings/QueueSettings.h"
#include "settings/ReportSettings.h"
#include "core/XmlDocument.h"

using testsupport::readText;

TEST(ReportSettings, WritesItsTwentyTwoKeysInOrder)
{
    ReportSettings settings;
    XmlDocument document;
    settings.WriteToXml(document);
    const XmlElement* root = document.Root();
    // Stops the test on a wrong count, since the lines below reach for children by index up to 21.
    ASSERT_EQ(22, root->ChildCount());
    EXPECT_EQ(QStringLiteral("ReportSettings"), root->Name());
    EXPECT_EQ(QStringLiteral("HasSettings"), root->Child(0)->Name());
    EXPECT_EQ(QStringLiteral("HeaderBgColor"), root->Child(7)->Name());
    EXPECT_EQ(QStringLiteral("14474460"), root->Child(7)->TextAsString(0));
    EXPECT_EQ(QStringLiteral("HideSoftwareWebsiteUrl"), root->Child(21)->Name());
}

TEST(ReportSettings, FontHeightsFollowThePrinterResolution)
{
    ReportSettings settings;
    settings.HeaderFontSize = 12.0f;
    // A point is 1/72 inch, so 12 * 600 / 72 is 100. The line font keeps its default size; 83 is
    // what size 10 gives, 83.3 made whole.
    EXPECT_EQ(100, settings.HeaderFontHeight(600));
    EXPECT_EQ(83, settings.LineFontHeight(600));
}

TEST(QueueSettings, KeysMissingFromTheColumnKeepTheirDefaults)
{
    QueueSettings settings;
    readText(settings, "<QueueSettings><CountCohens>5</CountCohens></QueueSettings>");
    QueueSettings expected;
    expected.CountCohens = 5;
    EXPECT_EQ(expected, settings);
}

TEST(QueueSettings, TheTabLayoutRoundTrips)
{
    QueueSettings settings;
    settings.MaxMemberChildren = 2;
    settings.IgnoreWomenEvents = false;
    XmlDocument document;
    settings.WriteToXml(document);
    const QString text = document.ToWideString();
    EXPECT_TRUE(text.contains(QStringLiteral("\r\n\t<MaxMemberChildren Type=\"Int32\">2</MaxMemberChildren>\r\n")));

    XmlDocument reread;
    reread.ParseWide(text);
    QueueSettings read;
    read.ReadFromXml(*reread.Root());
    EXPECT_EQ(settings, read);
    // The line breaks and tabs of the indented text must not pile up as content when it is parsed
    // and written again.
    EXPECT_EQ(text, reread.ToWideString());
}

TEST(LetterAccountReportSettings, DatesAreStoredAsThreeKeys)
{
    LetterAccountReportSettings settings;
    readText(settings,
        "<LetterAccountReportSettings><FilterDateFrom.day>31</FilterDateFrom.day></LetterAccountReportSettings>");
    // Each part is read by itself: a lone day is kept, with month and year at 0, and this
    // incomplete date must also survive the round trip below.
    EXPECT_EQ(31, settings.FilterDateFrom.day);
    EXPECT_EQ(0, settings.FilterDateFrom.month);
    EXPECT_EQ(0, settings.FilterDateFrom.year);

    settings.FilterDateTo = CivilDate(15, 10, 2026);
    settings.HasReport = true;
    XmlDocument document;
    settings.WriteToXml(document);
    LetterAccountReportSettings read;
    read.ReadFromXml(*document.Root());
    EXPECT_EQ(settings, read);
    EXPECT_EQ(10, document.Root()->ChildCount());
}
