/*
 * Checks how Velmo2Settings is written to XML and read back, both as text and through the settings
 * table. Reading goes through the keys present in the text: known ones set members, keys of older
 * versions are converted, and unknown ones are kept for the next save. Passwords and tokens take
 * another path: writing moves them into the installed SecretStore and leaves their elements empty,
 * and reading fetches them from there. The store is global, so the fixture installs a new one for
 * each test, and an object written in a test can be read back only while that store is in place.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "XmlTestSupport.h"

#include "app/DatabaseSchema.h"
#include "core/IdlePassword.h"
#include "core/SQLiteDatabase.h"
#include "settings/Velmo2Settings.h"
#include "core/XmlDocument.h"
#include "platform/MemorySecretStore.h"

#include <QFile>

namespace {

using testsupport::compactText;
using testsupport::readText;

QByteArray fixture(const QString& name) { return testsupport::fileBytes(testsupport::fixturePath(name)); }

// Every test starts with an empty secret store of its own.
class Velmo2SettingsTest : public testing::Test {
protected:
    Velmo2SettingsTest()
    {
        // The plain pointer is taken before the move, which leaves the local variable empty.
        // SecretStore owns the object from then on; secrets only looks into it and is good only
        // while this store stays installed.
        auto store = std::make_unique<MemorySecretStore>();
        secrets = store.get();
        SecretStore::Install(std::move(store));
    }
    // Removing the store keeps the secrets of one test from reaching the next.
    ~Velmo2SettingsTest() override { SecretStore::Install(nullptr); }

    MemorySecretStore* secrets = nullptr;
};

} // namespace

TEST_F(Velmo2SettingsTest, TheDefaultObjectWritesEveryKeyInOrder)
{
    Velmo2Settings settings;
    // The comparison is byte for byte, so a changed key name, type, default or order fails here. A
    // new setting needs both the fixture file and the count of 148 below to be updated.
    EXPECT_EQ(fixture(QStringLiteral("DefaultVelmo2Settings.xml")), compactText(settings));
    EXPECT_EQ(148u, settings.GetFieldList()->size());
}

TEST_F(Velmo2SettingsTest, ReadingBackGivesAnEqualObject)
{
    Velmo2Settings written;
    written.Language = -2;
    written.SynagogueName = QStringLiteral("אהל משה & Co.");
    written.Gift_Amount = Money::fromCents(3650);
    written.DefaultAccountId = -1;
    // 5000000000 is above 4294967295, the largest 32-bit value, so this and the negative queue
    // type further down fail if either is cut to 32 bits on the way.
    written.AliotQueue_SelectedQueueType = 5000000000LL;
    written.SeatLabels_FontSize = 12.25f;
    // 0.7 has no exact binary form, unlike 12.25 above, so the text must carry enough digits to
    // give the same float again.
    written.SeatLabels_LabelMargin_L = 0.7f;
    written.Receipt_BkColor = RGB(1, 2, 3);
    written.Letter_Signature = QStringLiteral("Rabbi\tCohen");
    written.DefaultReportSettings.HeaderFontSize = 11.5f;
    written.EventReportSettings.FilterByQueueType = -9000000000LL;
    written.IsraelTaxSettings.ExpiresIn = 1767225600;
    written.Vek.iTimeZone = 85;
    written.Vek.timesOfDaySettings.MilesMethod = 90;
    written.Vek.timesOfDaySettings.flagMidday = 0;
    written.Vek.bReportMonthly_Tefilin = 1;
    written.SetIdlePassword(QStringLiteral("secret"));

    Velmo2Settings read;
    readText(read, compactText(written));
    EXPECT_EQ(written, read);
    // The password is kept as a hash, so it is checked by asking and not by comparing texts.
    EXPECT_TRUE(read.CheckIdlePassword(QStringLiteral("secret")));
}

TEST_F(Velmo2SettingsTest, AnEmptyRootLeavesEveryMember)
{
    Velmo2Settings settings;
    settings.Backup_Mode = 1;
    settings.EventReportSettings.IncludeHolidays = true;
    // The members are moved off their defaults first: a read that reset missing keys to defaults
    // would otherwise go unnoticed.
    const Velmo2Settings before = settings;
    readText(settings, "<Velmo2Settings />");
    EXPECT_EQ(before, settings);
}

TEST_F(Velmo2SettingsTest, KeysAreReadByTheirOwnTypeAndComparedExactly)
{
    Velmo2Settings settings;
    // The member decides how the text is parsed, and the Type attribute is ignored: "2" marked as
    // String becomes the number 2, and 7.5 marked as Int32 becomes an amount of 7.50. Key names
    // are compared with their case, so "language" does not reach Language.
    readText(settings,
        "<Velmo2Settings><Backup_Mode Type=\"String\">2</Backup_Mode>"
        "<Gift_Amount Type=\"Int32\">7.5</Gift_Amount>"
        "<language Type=\"Int16\">9</language>"
        "<Vek.bCalcHeights Type=\"Boolean\">True</Vek.bCalcHeights>"
        "<Unknown>1</Unknown></Velmo2Settings>");
    EXPECT_EQ(2, settings.Backup_Mode);
    EXPECT_EQ(QStringLiteral("7.50"), settings.Gift_Amount.toString());
    EXPECT_EQ(0, settings.Language);
    EXPECT_EQ(1, settings.Vek.bCalcHeights);

    // SetValue returns 0 even for a key that no member takes, so its result does not tell whether
    // anything was set.
    EXPECT_EQ(0, settings.SetValue(QStringLiteral("language"), XmlInt16, qint64(4)));
    EXPECT_EQ(0, settings.Language);
}

TEST_F(Velmo2SettingsTest, AnUnknownKeyNormalisesThreeMembers)
{
    Velmo2Settings settings;
    settings.Gift_Amount = Money::fromCents(-500);
    settings.Vek.iDaylightSaving = 2;
    settings.Letter_Signature_Align = 7;
    XmlValue out;
    // A lookup that finds nothing still changes the object: -500 cents become 5.00 and an
    // alignment of 7 becomes 0. A caller cannot treat GetValue as a pure read.
    EXPECT_EQ(-1, settings.GetValue(QStringLiteral("NoSuchKey"), XmlInt32, out));
    EXPECT_EQ(QStringLiteral("5.00"), settings.Gift_Amount.toString());
    EXPECT_EQ(1, settings.Vek.bDaylightSaving);
    EXPECT_EQ(0, settings.Letter_Signature_Align);
}

TEST_F(Velmo2SettingsTest, OlderPrayerTimeKeysConvertWhenRead)
{
    const TimesOfDaySettings defaults;
    // The two expected results of the omit key: True turns both switches off, while anything else
    // turns both on, which equals the defaults.
    TimesOfDaySettings candlesOff = defaults;
    candlesOff.flagCandleLighting = 0;
    candlesOff.flagMotzash = 0;
    TimesOfDaySettings candlesOn = defaults;
    const quint32 word = 0x0420F0F3u;
    // Bit 28 is clear in the word above, so only the case that adds this bit brings it into play.
    const quint32 omitBit = 1u << 28;

    // Older files hold one packed word and three method numbers. If any of them is present, all
    // are unpacked together and replace the current keys; a missing one counts as 0, and only the
    // low byte of a method is used, so 261 = 256 + 5 gives 5. The omit key is applied after that
    // and decides both candle switches, whether it stands before or after them in the text. Only
    // the exact text "True" omits.
    const struct {
        const char* name;
        QByteArray children;
        TimesOfDaySettings expected;
    } cases[] = {
        {"the packed word alone, methods 0", "<Vek.iTimesFlags>" + QByteArray::number(word) + "</Vek.iTimesFlags>",
            UnpackTimesOfDaySettings(word, 0, 0, 0)},
        {"the word and its three methods, low bytes",
            "<Vek.iTimesFlags>" + QByteArray::number(word)
                + "</Vek.iTimesFlags><Vek.iTimesBOD>1</Vek.iTimesBOD>"
                  "<Vek.iTimesMile>90</Vek.iTimesMile><Vek.iTimesTT>261</Vek.iTimesTT>",
            UnpackTimesOfDaySettings(word, 1, 90, 5)},
        {"a method alone unpacks the word 0", "<Vek.iTimesMile>120</Vek.iTimesMile>",
            UnpackTimesOfDaySettings(0, 0, 120, 0)},
        {"the packed word replaces the current keys",
            "<Vek.timesOfDaySettings.flagMidday>False</Vek.timesOfDaySettings.flagMidday>"
            "<Vek.iTimesFlags>"
                + QByteArray::number(word) + "</Vek.iTimesFlags>",
            UnpackTimesOfDaySettings(word, 0, 0, 0)},
        {"omit True wins over the current switches",
            "<Vek.timesOfDaySettings.flagOmitCandlesAndMotzash>True</Vek.timesOfDaySettings.flagOmitCandlesAndMotzash>"
            "<Vek.timesOfDaySettings.flagCandleLighting>True</Vek.timesOfDaySettings.flagCandleLighting>"
            "<Vek.timesOfDaySettings.flagMotzash>True</Vek.timesOfDaySettings.flagMotzash>",
            candlesOff},
        {"omit in another case reads as False",
            "<Vek.timesOfDaySettings.flagCandleLighting>False</Vek.timesOfDaySettings.flagCandleLighting>"
            "<Vek.timesOfDaySettings.flagOmitCandlesAndMotzash>true</Vek.timesOfDaySettings.flagOmitCandlesAndMotzash>",
            candlesOn},
        {"omit wins over bit 28 of the packed word",
            "<Vek.iTimesFlags>" + QByteArray::number(DefaultPackedTimesFlags | omitBit)
                + "</Vek.iTimesFlags>"
                  "<Vek.iTimesBOD>2</Vek.iTimesBOD><Vek.iTimesMile>72</Vek.iTimesMile><Vek.iTimesTT>3</Vek.iTimesTT>"
                  "<Vek.timesOfDaySettings.flagOmitCandlesAndMotzash>False</"
                  "Vek.timesOfDaySettings.flagOmitCandlesAndMotzash>",
            candlesOn},
        {"the default packed word gives the defaults",
            "<Vek.iTimesFlags>" + QByteArray::number(DefaultPackedTimesFlags)
                + "</Vek.iTimesFlags>"
                  "<Vek.iTimesBOD>2</Vek.iTimesBOD><Vek.iTimesMile>72</Vek.iTimesMile><Vek.iTimesTT>3</Vek.iTimesTT>",
            defaults},
    };
    for (const auto& c : cases) {
        Velmo2Settings settings;
        readText(settings, "<Velmo2Settings>" + c.children + "</Velmo2Settings>");
        EXPECT_EQ(c.expected, settings.Vek.timesOfDaySettings) << c.name;
    }
}

TEST_F(Velmo2SettingsTest, OlderValuesAreAppliedOnlyByTheReadThatHoldsThem)
{
    Velmo2Settings settings;
    readText(settings, "<Velmo2Settings><Vek.iTimesBOD>1</Vek.iTimesBOD></Velmo2Settings>");
    // The second read holds no older key, so it must not unpack again and undo this change made
    // between the reads.
    settings.Vek.timesOfDaySettings.flagMidday = 0;
    readText(settings, "<Velmo2Settings><Backup_Mode>1</Backup_Mode></Velmo2Settings>");
    EXPECT_EQ(0, settings.Vek.timesOfDaySettings.flagMidday);

    // A later read keeps the method values an earlier read left.
    readText(settings, "<Velmo2Settings><Vek.iTimesFlags>0</Vek.iTimesFlags></Velmo2Settings>");
    // The 1 comes from Vek.iTimesBOD in the first read; the last text held only the packed word.
    EXPECT_EQ(1, settings.Vek.timesOfDaySettings.RiseSetDiffMethod);
}

TEST_F(Velmo2SettingsTest, SavingAfterAnOlderFileWritesOnlyTheCurrentKeys)
{
    Velmo2Settings settings;
    readText(settings,
        "<Velmo2Settings><Vek.iTimesFlags>0</Vek.iTimesFlags>"
        "<Vek.timesOfDaySettings.flagOmitCandlesAndMotzash>True</Vek.timesOfDaySettings.flagOmitCandlesAndMotzash>"
        "</Velmo2Settings>");
    // The older keys serve only as input. Their effect is saved under the current names, as the
    // sunrise switch shows, which the packed word 0 turned off.
    const QByteArray text = compactText(settings);
    EXPECT_FALSE(text.contains("iTimes"));
    EXPECT_FALSE(text.contains("flagOmitCandlesAndMotzash"));
    EXPECT_TRUE(text.contains(
        "<Vek.timesOfDaySettings.flagSunrise Type=\"Boolean\">False</Vek.timesOfDaySettings.flagSunrise>"));
}

TEST_F(Velmo2SettingsTest, KeysOfANewerVersionSurviveASave)
{
    Velmo2Settings settings;
    // Cloud_Sync and Display_Theme match no member. They have to come out again with their type
    // and nested content, or saving with this version would lose what a newer one stored.
    readText(settings,
        "<Velmo2Settings><Backup_Mode Type=\"Int32\">2</Backup_Mode>"
        "<Cloud_Sync Type=\"Boolean\">True</Cloud_Sync>"
        "<Display_Theme Type=\"Serializable\"><Theme><Dark Type=\"Boolean\">True</Dark></Theme></Display_Theme>"
        "</Velmo2Settings>");
    EXPECT_EQ(2, settings.Backup_Mode);
    const QByteArray text = compactText(settings);
    EXPECT_TRUE(text.contains("<Cloud_Sync Type=\"Boolean\">True</Cloud_Sync>")) << text.constData();
    EXPECT_TRUE(text.contains("<Display_Theme Type=\"Serializable\"><Theme><Dark Type=\"Boolean\">True</Dark>"))
        << text.constData();
    // Read and written again, they are kept once, not piled up.
    Velmo2Settings again;
    // The input now already contains the kept keys. Writing them a second time, or in another
    // place, would make the two texts differ.
    readText(again, text);
    EXPECT_EQ(text, compactText(again));
}

TEST_F(Velmo2SettingsTest, AClearProgramPasswordOfAnOlderFileIsHashedAtOnce)
{
    Velmo2Settings settings;
    // The hashing happens during the read itself, so the clear text is already gone from the
    // member before anything is saved.
    readText(settings, "<Velmo2Settings><IdlePassword Type=\"String\">1234</IdlePassword></Velmo2Settings>");
    EXPECT_TRUE(IdlePassword::IsHash(settings.IdlePassword));
    EXPECT_TRUE(settings.CheckIdlePassword(QStringLiteral("1234")));
    // A longer password that begins with the right one must fail too.
    EXPECT_FALSE(settings.CheckIdlePassword(QStringLiteral("12345")));
    // The search includes the angle brackets so that a hash which happens to contain the digits
    // 1234 does not match.
    EXPECT_FALSE(compactText(settings).contains(">1234<"));

    // An empty password means that there is none, so it must not be stored as the hash of an empty
    // text.
    settings.SetIdlePassword(QString());
    EXPECT_FALSE(settings.HasIdlePassword());
}

TEST_F(Velmo2SettingsTest, SecretsLeaveTheXmlAndComeBackThroughTheStore)
{
    Velmo2Settings settings;
    settings.EmailAccPwd = QStringLiteral("smtp-pass-7731");
    settings.IsraelTaxSettings.DonationsAccessToken = QStringLiteral("access-token-5521");
    settings.IsraelTaxSettings.DonationsRefreshToken = QStringLiteral("refresh-token-9902");
    // Writing the text is what moves the secrets into the store; no separate call is needed. It
    // has to come before the read below, which finds them there.
    const QByteArray text = compactText(settings);
    EXPECT_FALSE(text.contains("smtp-pass-7731"));
    EXPECT_FALSE(text.contains("token-"));
    // The element stays in the file, empty, so the key is still present for the reader.
    EXPECT_TRUE(text.contains("<EmailAccPwd Type=\"String\" Name=\"EmailAccPwd\" />"));

    Velmo2Settings read;
    readText(read, text);
    EXPECT_EQ(QStringLiteral("smtp-pass-7731"), read.EmailAccPwd);
    EXPECT_EQ(QStringLiteral("access-token-5521"), read.IsraelTaxSettings.DonationsAccessToken);
    EXPECT_EQ(QStringLiteral("refresh-token-9902"), read.IsraelTaxSettings.DonationsRefreshToken);
}

TEST_F(Velmo2SettingsTest, ClearSecretsOfAnOlderFileMoveIntoTheStore)
{
    Velmo2Settings settings;
    readText(settings,
        "<Velmo2Settings><EmailAccPwd Type=\"String\">old-pass</EmailAccPwd>"
        "<IsraelTaxSettings Type=\"Serializable\"><IsraelTaxSettings>"
        "<DonationsAccessToken Type=\"String\">old-token</DonationsAccessToken>"
        "</IsraelTaxSettings></IsraelTaxSettings></Velmo2Settings>");
    // After the read the values are in both places: in the members for immediate use, and in the
    // store under the name each settings class defines. The next save then writes neither of them.
    EXPECT_EQ(QStringLiteral("old-pass"), settings.EmailAccPwd);
    EXPECT_EQ(QStringLiteral("old-token"), settings.IsraelTaxSettings.DonationsAccessToken);
    EXPECT_EQ(QStringLiteral("old-pass"), secrets->Secrets().value(Velmo2Settings::EmailPasswordSecret));
    EXPECT_EQ(QStringLiteral("old-token"), secrets->Secrets().value(IsraelTaxSettings::AccessTokenSecret));
    EXPECT_FALSE(compactText(settings).contains("old-"));
}

TEST_F(Velmo2SettingsTest, WithoutASecretStoreNothingFallsBackToClearText)
{
    // This replaces the store of the fixture with one that reports itself unavailable, so secrets
    // must not be used in this test.
    SecretStore::Install(std::make_unique<MemorySecretStore>(false));
    Velmo2Settings settings;
    settings.EmailAccPwd = QStringLiteral("smtp-pass-7731");
    EXPECT_EQ(SecretStore::Status::Unavailable, settings.StoreSecrets());
    // The password is left out of the text even though no store took it: losing it on a save is
    // preferred to writing it in the clear.
    EXPECT_FALSE(compactText(settings).contains("smtp-pass"));
}

TEST_F(Velmo2SettingsTest, TheSavedDatabaseFileHoldsNoSecret)
{
    testsupport::ScratchDir scratch;
    const QString path = scratch.file(QStringLiteral("Velmora2.dat"));
    {
        // The inner block closes the database before the file is read as raw bytes, so the search
        // sees the finished file.
        SQLite::Database db;
        ASSERT_EQ(0, db.Open(path));
        CreateDatabaseTables(&db);
        Velmo2Settings settings;
        settings.EmailAccPwd = QStringLiteral("smtp-pass-7731");
        settings.IsraelTaxSettings.DonationsAccessToken = QStringLiteral("access-token-5521");
        settings.IsraelTaxSettings.DonationsRefreshToken = QStringLiteral("refresh-token-9902");
        settings.SetIdlePassword(QStringLiteral("idle-4410"));
        ASSERT_TRUE(SaveSerializable(QStringLiteral("Velmo2Settings"), &db, &settings));
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The search covers the whole file and not just the settings row, so a copy left anywhere else
    // in it would be found as well. The idle password may be there only as its hash.
    for (const char* secret : {"smtp-pass-7731", "access-token-5521", "refresh-token-9902", "idle-4410"})
        EXPECT_FALSE(bytes.contains(secret)) << secret;
    file.close();

    SQLite::Database db;
    ASSERT_EQ(0, db.Open(path));
    // A new object filled from the reopened file shows that nothing was lost: the password and
    // token come from the store, which is still installed, and the hash of the idle password comes
    // from the file.
    Velmo2Settings read;
    ASSERT_TRUE(LoadSerializable(QStringLiteral("Velmo2Settings"), &db, &read));
    EXPECT_EQ(QStringLiteral("smtp-pass-7731"), read.EmailAccPwd);
    EXPECT_EQ(QStringLiteral("refresh-token-9902"), read.IsraelTaxSettings.DonationsRefreshToken);
    EXPECT_TRUE(read.CheckIdlePassword(QStringLiteral("idle-4410")));
}
