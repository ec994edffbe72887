// The address of a designed receipt shortened to its label's width: whole
// words of the street, an ellipsis standing apart and the city whole; the
// lines of a street typed on several joined with commas.
#include "receipts/ShortenedAddress.h"

#include <QFont>
#include <QFontMetrics>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

TEST(ShortenedAddress, KeepsWholeWordsOfTheStreetAndTheCity)
{
    QFont font(QStringLiteral("David CLM"));
    font.setPixelSize(12);
    const QFontMetrics metrics(font);
    const struct {
        const char* street;
        const char* city;
        int width; // in widths of the city
        const char* shown;
    } cases[] = {
        {"Rehov Eliezer Ben-Yehuda 145", "Haifa", 20, "Rehov Eliezer Ben-Yehuda 145 Haifa"},
        {"Sderot Moshe Montefiore, Entrance B, Apartment 12", "Haifa", 5, nullptr},
        {"שדרות משה מונטיפיורי 125, כניסה ב", "קרית ביאליק", 3, nullptr},
        {"Rehov-Eliezer-Ben-Yehuda-HaNasi-Ha-Rishon", "Haifa", 2, "Rehov-Eliezer-Ben-Yehuda-HaNasi-Ha-Rishon … Haifa"},
        {"Apartment 12\r\n145 Rehov HaNasi,\n\n Entrance B ", "Haifa", 20,
            "Apartment 12, 145 Rehov HaNasi, Entrance B Haifa"},
    };
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    for (const auto& c : cases) {
        const QString street = QString::fromUtf8(c.street);
        const QString city = QString::fromUtf8(c.city);
        const int width = c.width * metrics.horizontalAdvance(city);
        const QString shown = ShortenedAddress(street, city, metrics, width);
        if (c.shown) {
            EXPECT_EQ(shown, QString::fromUtf8(c.shown)) << c.street;
            continue;
        }
        EXPECT_LE(metrics.horizontalAdvance(shown), width) << shown.toStdString();
        EXPECT_TRUE(shown.endsWith(QStringLiteral(" \u2026 ") + city)) << shown.toStdString();
        const QStringList kept = shown.left(shown.size() - city.size() - 3).split(blanks, Qt::SkipEmptyParts);
        const QStringList words = street.split(blanks, Qt::SkipEmptyParts);
        ASSERT_FALSE(kept.isEmpty()) << shown.toStdString();
        EXPECT_EQ(kept, words.mid(0, kept.size())) << "whole words from the start: " << shown.toStdString();
    }
}

} // namespace
