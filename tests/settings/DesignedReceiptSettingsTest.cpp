/*
 * Checks how the settings of receipts, event reports and taxes are turned into XML text and read
 * back. Most cases go through compactText, which gives the written text, and readText, which fills
 * an object from text; some compare exact bytes, others feed in hand-made XML that the writer
 * would not produce. The receipt labels get the closest look: their order, repeated keys, renamed
 * elements and default places.
 */
#include <gtest/gtest.h>

#include "XmlTestSupport.h"

#include "core/XmlDocument.h"
#include <QRectF>
#include "settings/DesignedReceiptSettings.h"
#include "settings/IsraelTaxSettings.h"
#include "settings/EventReportSettings.h"

namespace {

using testsupport::compactText;
using testsupport::readText;
using testsupport::xmlDeclaration;

// Builds one label entry byte for byte as the writer puts it out, so it can serve both as expected
// output and as input. The index is the place in the list and the id is the map key. customText
// goes in unescaped, so it must be a whole element or empty; all other values are those of a
// default ReceiptLabelSettings.
QByteArray labelItem(int index, int id, const char* customText)
{
    return "<Item Index=\"" + QByteArray::number(index)
        + "\"><Item Type=\"Serializable\"><IntKey_XmlSerializable_Map>"
          "<Key Type=\"Int32\">"
        + QByteArray::number(id)
        + "</Key><Object Type=\"Serializable\"><ReceiptLabelSettings>"
          "<IsHidden Type=\"Boolean\">False</IsHidden>"
        + QByteArray(customText)
        + "<LabelWidth Type=\"Float\">5</LabelWidth><LabelHeight Type=\"Float\">2</LabelHeight>"
          "<LabelLeft Type=\"Float\">1</LabelLeft><LabelTop Type=\"Float\">1</LabelTop>"
          "<FontFamily Type=\"String\" Name=\"FontFamily\">Tahoma</FontFamily><FontSize Type=\"Float\">6</FontSize>"
          "<FontColor Type=\"UInt32\">0</FontColor><FontBold Type=\"Boolean\">False</FontBold>"
          "<FontUnderline Type=\"Boolean\">False</FontUnderline><FontItalic Type=\"Boolean\">False</FontItalic>"
          "<TextAlign Type=\"Int32\">0</TextAlign></ReceiptLabelSettings></Object></IntKey_XmlSerializable_Map>"
          "</Item></Item>";
}

} // namespace

TEST(DesignedReceiptSettings, ALayoutWithoutLabelsHasCollectionSizeZero)
{
    DesignedReceiptSettings layout;
    const QByteArray text = compactText(layout);
    EXPECT_TRUE(text.contains(
        "<LabelSettings Type=\"Serializable\"><ReceiptLabelList CollectionSize=\"0\" />\r\n</LabelSettings>"))
        << text.constData();
    // 0.35 has no exact float form; the nearest one is written out with eleven decimals.
    EXPECT_TRUE(text.contains("<ReceiptTop Type=\"Float\">0.34999999404</ReceiptTop>"));

    DesignedReceiptSettings read;
    // The lookup puts an entry into the map, so the empty list read next has to clear it and not
    // merely add nothing.
    read.LabelSettings[3];
    readText(read, text);
    EXPECT_TRUE(read.LabelSettings.Labels().empty());
}

TEST(DesignedReceiptSettings, LabelsLookedUpAreSavedInIdOrder)
{
    DesignedReceiptSettings layout;
    ReceiptLabelSettings thanks;
    thanks.CustomText = QStringLiteral("Thank you");
    layout.LabelSettings[1003] = thanks;
    // A plain default is assigned over what the lookup made, because a looked-up label gets a
    // place that depends on its id and would not match labelItem.
    layout.LabelSettings[1] = ReceiptLabelSettings();
    const QByteArray text = compactText(layout);
    // Label 1 comes first though it was set last, and Index counts places, not ids. An empty
    // string is written as a self-closed element with a line break after it, a filled one without.
    const QByteArray labels = "<ReceiptLabelList CollectionSize=\"2\">"
        + labelItem(0, 1, "<CustomText Type=\"String\" Name=\"CustomText\" />\r\n")
        + labelItem(1, 1003, "<CustomText Type=\"String\" Name=\"CustomText\">Thank you</CustomText>")
        + "</ReceiptLabelList>";
    EXPECT_TRUE(text.contains(labels)) << text.constData();

    DesignedReceiptSettings read;
    readText(read, text);
    EXPECT_EQ(layout, read);
    EXPECT_EQ(text, compactText(read));
}

TEST(DesignedReceiptSettings, TheFirstOfTwoItemsWithOneKeyWins)
{
    const QByteArray text = "<DesignedReceiptSettings><LabelSettings><ReceiptLabelList CollectionSize=\"2\">"
        + labelItem(0, 5, "<CustomText>first</CustomText>") + labelItem(1, 5, "<CustomText>second</CustomText>")
        + "</ReceiptLabelList></LabelSettings></DesignedReceiptSettings>";
    DesignedReceiptSettings layout;
    readText(layout, text);
    // Checked before the lookup below, which would itself add label 5 if it were absent.
    ASSERT_EQ(1u, layout.LabelSettings.Labels().size());
    EXPECT_EQ(QStringLiteral("first"), layout.LabelSettings[5].CustomText);
}

TEST(DesignedReceiptSettings, ItemsNamedOtherwiseStillLoad)
{
    QByteArray item = labelItem(0, 7, "");
    // Only the outer element loses its name and its Index; the inner Item stays. The root is also
    // called x and the list has no CollectionSize, so loading must not depend on these.
    item.replace("<Item Index=\"0\">", "<Entry>").replace("</Item></Item>", "</Item></Entry>");
    DesignedReceiptSettings layout;
    readText(layout, "<x><LabelSettings><ReceiptLabelList>" + item + "</ReceiptLabelList></LabelSettings></x>");
    EXPECT_EQ(1u, layout.LabelSettings.Labels().count(7));
}

TEST(DesignedReceiptSettings, EveryLabelHasADefaultPlaceOfItsOwnInsideTheCell)
{
    std::vector<qint32> ids;
    for (qint32 id = 1; id <= 15; ++id)
        ids.push_back(id);
    for (qint32 id = 1002; id <= 1011; ++id)
        ids.push_back(id);
    DesignedReceiptSettings layout;
    // The cell and the boxes are in the same units, with the cell's corner at 0, 0.
    const QRectF cell(0, 0, layout.ReceiptWidth, layout.ReceiptHeight);
    std::vector<std::pair<qint32, QRectF>> placed;
    for (qint32 id : ids) {
        EXPECT_EQ(layout.LabelSettings.LabelOf(id), layout.LabelSettings[id]) << id << ": looked up, its default";
        const ReceiptLabelSettings& label = layout.LabelSettings[id];
        const QRectF box(label.LabelLeft, label.LabelTop, label.LabelWidth, label.LabelHeight);
        EXPECT_TRUE(cell.contains(box)) << id;
        // Ten times the height must reach the font size: size 6 needs a height of at least 0.6.
        // The small addition absorbs float rounding.
        EXPECT_GE(label.LabelHeight * 10 + 1e-3, label.FontSize) << id << ": a line of its font fits its box";
        for (const auto& [other, otherBox] : placed)
            EXPECT_FALSE(box.adjusted(1e-3, 1e-3, -1e-3, -1e-3).intersects(otherBox)) << id << " lies over " << other;
        // Added after the check, so a box is never compared with itself and each pair is tested
        // once.
        placed.emplace_back(id, box);
    }
}

TEST(EventReportSettings, StartsWithThreeFlagsSetAndKeepsA64BitQueue)
{
    EventReportSettings settings;
    EXPECT_TRUE(settings.IgnoreWomenEvents && settings.EventsPrecedeShabbat && settings.ChiuvsPrecedeShabbat);
    // This bit lies beyond 32 bits, so a queue type narrowed to an Int32 on the way would come
    // back changed.
    settings.FilterByQueueType = 1LL << 40;
    settings.IncludeHolidays = true;
    EventReportSettings read;
    readText(read, compactText(settings) + "");
    EXPECT_EQ(settings, read);
    // The unknown key stands first, to show that reading passes over it and still finds the one
    // after it.
    readText(read, "<EventReportSettings><Other>1</Other><IgnoreChiuvs>True</IgnoreChiuvs></EventReportSettings>");
    EXPECT_TRUE(read.IgnoreChiuvs);
}

TEST(IsraelTaxSettings, WritesItsFourKeys)
{
    IsraelTaxSettings settings;
    settings.ExpiresIn = 1767225600;
    // The whole text is compared, so the declaration, the order of the keys and their types are
    // all fixed here; unset strings and numbers are written too, not left out.
    EXPECT_EQ(xmlDeclaration
            + "<IsraelTaxSettings><DonationsAccessToken Type=\"String\" Name=\"DonationsAccessToken\" />\r\n"
              "<DonationsRefreshToken Type=\"String\" Name=\"DonationsRefreshToken\" />\r\n"
              "<ExpiresIn Type=\"Int64\">1767225600</ExpiresIn>"
              "<RefreshTokenExpiresIn Type=\"Int64\">0</RefreshTokenExpiresIn></IsraelTaxSettings>",
        compactText(settings));
}
