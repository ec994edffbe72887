// Every amount a receipt carries, printed in each layout and both languages
// and read back from the PDF: whole, its minus in front, beside the receipt's
// own date and a name and address that keep their order.
#include "ReceiptsFixture.h"

#include "calendar/CivilDateFormat.h"
#include "core/Money.h"
#include "core/SettingsTable.h"
#include "receipts/DrawReceiptPaymentLines.h"
#include "receipts/ReceiptLayout.h"
#include "settings/DesignedReceiptSettings.h"

#include <QMap>
#include <QRegularExpression>

namespace {

struct PaperCase {
    int mode; // 0 standard, 1 full page, 2 strip, 3 designed
    bool hebrew;
};

const qint64 amounts[] = {1, 100000, 999999999, -2000}; // cents
enum Address { LatinAddress, HebrewAddress };

// The amount whole: no digit, point or comma glued to either end.
bool showsAmount(const QString& page, qint64 cents)
{
    const Money amount = Money::fromCents(cents);
    for (const QString& text : {amount.toString(), FormatGroupedAmount(amount.toReal())}) {
        const QRegularExpression whole(
            QStringLiteral("(?<![\\d.,-])%1(?![\\d])").arg(QRegularExpression::escape(text)));
        if (page.contains(whole))
            return true;
    }
    return false;
}

// The faces in which the PDF prints the amount: pdftohtml names the face of
// every run of text.
QStringList facesOfAmount(const QString& pdf, qint64 cents)
{
    const QString xml = run("pdftohtml", {"-xml", "-i", "-stdout", pdf});
    QMap<QString, QString> families;
    for (auto it = QRegularExpression("<fontspec id=\"(\\d+)\"[^>]*family=\"([^\"]+)\"").globalMatch(xml); it.hasNext();) {
        const auto match = it.next();
        families.insert(match.captured(1), match.captured(2));
    }
    const Money amount = Money::fromCents(cents);
    QStringList faces;
    for (auto it = QRegularExpression("<text [^>]*font=\"(\\d+)\">(.*)</text>").globalMatch(xml); it.hasNext();) {
        const auto match = it.next();
        if (match.captured(2).contains(amount.toString()) || match.captured(2).contains(FormatGroupedAmount(amount.toReal())))
            faces << families.value(match.captured(1));
    }
    return faces;
}

// A designed layout as its user would make it: each label on a line of its
// own down the cell, the payment lines under them.
void storeDesignedLayout(SQLite::Database* db)
{
    DesignedReceiptSettings layout;
    const int labels[] = {1, 2, 3, 15, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14};
    float top = 0.3f;
    for (int id : labels) {
        ReceiptLabelSettings& label = layout.LabelSettings[id];
        label.LabelLeft = 0.3f;
        label.LabelTop = top;
        label.LabelWidth = 8.2f;
        label.LabelHeight = 0.45f;
        label.FontSize = 3;
        top += 0.45f;
    }
    ReceiptLabelSettings& payments = layout.LabelSettings[10];
    payments.LabelLeft = 0.3f;
    payments.LabelTop = top + 0.2f;
    payments.LabelWidth = 8.2f;
    payments.FontSize = 2.5f;
    ASSERT_TRUE(SaveSerializable(DesignedReceiptSettings::RowName, db, &layout));
}

// The Hebrew address "הרצל 12" with its number after the street:
// pdftotext writes a Hebrew page in reading order, and an English one as it
// stands on the paper, from the left; it moves the blanks beside numbers.
bool showsHebrewAddressInOrder(const QString& page, bool hebrewPage)
{
    const QString squeezed
        = QString(page).remove(QRegularExpression("[ \\t\\x{202A}-\\x{202E}\\x{2066}-\\x{2069}]"));
    return squeezed.contains(hebrewPage ? QStringLiteral("הרצל12") : QStringLiteral("12הרצל"))
        && squeezed.contains(QStringLiteral("חיפה"));
}

class MoneyOnPaper : public ReceiptsFixture, public testing::WithParamInterface<PaperCase> {
protected:
    void SetUp() override
    {
        ReceiptsFixture::SetUp();
        printInLayout(GetParam().mode, GetParam().hebrew);
        if (GetParam().mode == 3)
            storeDesignedLayout(db());
        execute("INSERT INTO members (id, fname, lname, prefix, suffix, address, city, zip) VALUES "
                "(20, 'Moshe', 'Cohen', '', 'Jr.', '12 Herzl St.', 'Haifa', '31000'), "
                "(21, 'משה', 'כהן', '', '', 'הרצל 12', 'חיפה', '31000')");
        int id = 100;
        for (const qint64 cents : amounts)
            for (const Address address : {LatinAddress, HebrewAddress}) {
                ++id;
                const int member = address == LatinAddress ? 20 : 21;
                const QString amount = Money::fromCents(cents).toString();
                execute(QStringLiteral("INSERT INTO credits (id, main_id, member_id, amount, means, date, pay_date, "
                                       "reference, receipt_id) VALUES (%1, %1, %2, %3, -1, '2024-02-01', "
                                       "'2024-02-01', '', %1)")
                            .arg(id)
                            .arg(member)
                            .arg(amount));
                execute(QStringLiteral("INSERT INTO receipts (id, member_id, credit_ids, amount, date, lname, fname, "
                                       "prefix, suffix, is_donation, comment, printed, cancelled) SELECT %1, id, '%1', "
                                       "%2, '2024-02-01', lname, fname, prefix, suffix, 1, '', 0, 0 FROM members "
                                       "WHERE id=%3")
                            .arg(id)
                            .arg(amount)
                            .arg(member));
            }
        openWindow();
    }
    // With VELMORA_SCREENSHOTS set to a folder, the PDF is kept there for a human look.
    void keepForALook(const QString& name)
    {
        if (const QString folder = qEnvironmentVariable("VELMORA_SCREENSHOTS"); !folder.isEmpty())
            QFile::copy(data.file("receipts.pdf"), QStringLiteral("%1/%2.pdf").arg(folder, QString(name).replace(u'/', u'-')));
    }
};

TEST_P(MoneyOnPaper, EveryAmountDateNameAndAddressPrintsWholeAndInOrder)
{
    const CivilDate received(1, 2, 2024);
    const QString date = GetParam().hebrew ? FormatCivilDate(received) : ReceiptDateText(received);
    int id = 100;
    for (const qint64 cents : amounts)
        for (const Address address : {LatinAddress, HebrewAddress}) {
            const QStringList pages = printed([this, receipt = ++id] { pane->PrintReceipt(receipt); });
            keepForALook(QStringLiteral("receipt-%1-%2").arg(testing::UnitTest::GetInstance()->current_test_info()->name()).arg(id));
            ASSERT_EQ(pages.size(), 1) << id;
            const QString& page = pages[0];
            const std::string context = QStringLiteral("receipt %1\n%2").arg(id).arg(page).toStdString();
            EXPECT_TRUE(showsAmount(page, cents)) << context;
            if (GetParam().mode != 3) { // the designed layout prints in the faces its user chose
                const QStringList faces = facesOfAmount(data.file("receipts.pdf"), cents);
                EXPECT_FALSE(faces.isEmpty()) << context;
                for (const QString& face : faces)
                    EXPECT_TRUE(face.startsWith("DavidCLM")) << face.toStdString() << ": digits in the face the receipt names";
            }
            EXPECT_FALSE(page.contains(QRegularExpression("\\d\\.\\d\\d-"))) << "a minus behind a number\n" << context;
            EXPECT_TRUE(page.contains(date)) << context;
            const CivilDate today(5, 3, 2024);
            if (GetParam().mode == 2)
                EXPECT_FALSE(page.contains(GetParam().hebrew ? FormatCivilDate(today) : ReceiptDateText(today)))
                    << "the strip shows the receipt's date, not the day it is printed\n" << context;
            if (address == LatinAddress) {
                EXPECT_TRUE(page.contains(QRegularExpression("12\\s+Herzl\\s+St\\."))) << context;
                EXPECT_TRUE(page.contains(QRegularExpression("Cohen\\s+Moshe"))) << context;
                EXPECT_FALSE(page.contains(".Cohen")) << context;
            } else {
                EXPECT_TRUE(showsHebrewAddressInOrder(page, GetParam().hebrew)) << context;
            }
        }
}

const PaperCase paperCases[] = {
    {0, false}, {1, false}, {2, false}, {3, false}, {0, true}, {1, true}, {2, true}, {3, true}};

// No prefix: the suite runs by its own name, --gtest_filter=MoneyOnPaper.*
std::string paperCaseName(const testing::TestParamInfo<PaperCase>& info)
{
    static const char* const names[] = {"Standard", "FullPage", "Strip", "Designed"};
    return std::string(names[info.param.mode]) + (info.param.hebrew ? "Hebrew" : "English");
}

INSTANTIATE_TEST_SUITE_P(, MoneyOnPaper, testing::ValuesIn(paperCases), paperCaseName);

} // namespace
