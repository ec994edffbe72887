/*
 * Checks the settings table functions: scalar reads with their defaults, writes and deletes, and
 * whole objects stored as XML text in one row. The scalar functions reach the database through a
 * holder set for the whole process, while SaveSerializable and LoadSerializable take the
 * connection as an argument. The tests therefore install a holder first and take it away again
 * before it is destroyed. The last test covers the help topic stack, which needs no database.
 */
#include <gtest/gtest.h>

#include "ScratchDatabase.h"

#include "core/AutoOpenDatabase.h"
#include "app/CVelmo2App.h"
#include "app/DatabaseSchema.h"
#include "app/HelpTopicStack.h"
#include "settings/QueueSettings.h"
#include "core/SQLiteDatabase.h"
#include "core/SettingsTable.h"
#include "settings/ReceiptLabelList.h"

#include <QFile>

namespace {

// A database file in a scratch folder, reached through its own holder.
class SettingsTableTest : public testing::Test {
protected:
    // The guard refers to the holder inside scratch, so scratch must stay declared before it:
    // members are built in that order and destroyed in reverse.
    SettingsTableTest() : guard(&scratch.holder)
    {
        CreateDatabaseTables(db());
        SetSettingsDatabaseHolder(&scratch.holder);
    }
    // The holder is a member of this fixture, so the global pointer to it has to be dropped before
    // the members go.
    ~SettingsTableTest() override { SetSettingsDatabaseHolder(nullptr); }

    SQLite::Database* db() const { return scratch.holder.GetDatabase(); }
    // valueSql goes into the statement as raw SQL, so callers bring their own quotes and can also
    // store a number or NULL.
    void store(const QString& name, const QString& valueSql)
    {
        ASSERT_EQ(0,
            db()->Execute(QStringLiteral("replace into settings (name, value) values ('%1', %2)").arg(name, valueSql)));
    }
    // The name is placed between quotes as it stands, so an apostrophe in it must be passed
    // doubled. A result without a value comes back as "<missing>".
    QString storedText(const QString& name)
    {
        std::optional<QString> value;
        db()->QueryScalar(QStringLiteral("select value from settings where name='%1'").arg(name), value);
        return value.value_or(QStringLiteral("<missing>"));
    }

    testsupport::ScratchDatabase scratch;
    AutoOpenDatabase::AutoIncrement guard;
};

} // namespace

TEST_F(SettingsTableTest, ScalarReadersParseAsTheCLibraryDoes)
{
    store(QStringLiteral("digits"), QStringLiteral("'12abc'"));
    store(QStringLiteral("letters"), QStringLiteral("'abc12'"));
    store(QStringLiteral("minus"), QStringLiteral("-1"));
    store(QStringLiteral("half"), QStringLiteral("'0.5'"));
    store(QStringLiteral("empty"), QStringLiteral("''"));
    store(QStringLiteral("null"), QStringLiteral("NULL"));

    // Text is parsed up to the first character that does not fit: '12abc' gives 12 and 'abc12'
    // gives 0, not the default 7. The default is for a missing row or a NULL value.
    EXPECT_EQ(12, GetSettingInt(QStringLiteral("digits"), 7));
    EXPECT_EQ(0, GetSettingInt(QStringLiteral("letters"), 7));
    EXPECT_EQ(7, GetSettingInt(QStringLiteral("missing"), 7));
    EXPECT_EQ(7, GetSettingInt(QStringLiteral("null"), 7));
    // A stored -1 wraps around when read as unsigned: 2^32 - 1 = 4294967295.
    EXPECT_EQ(4294967295u, GetSettingUInt(QStringLiteral("minus"), 0));
    EXPECT_FLOAT_EQ(0.5f, GetSettingFloat(QStringLiteral("half"), 2.0f));
    // Empty text counts as a stored value, so the default is not used here, unlike for NULL below.
    EXPECT_EQ(QString(), GetSettingString(QStringLiteral("empty"), QStringLiteral("default")));
    EXPECT_EQ(QStringLiteral("default"), GetSettingString(QStringLiteral("null"), QStringLiteral("default")));
}

TEST_F(SettingsTableTest, NamesWithApostrophesAreFoundAndWritten)
{
    EXPECT_TRUE(SetSettingInt(QStringLiteral("it's"), 5));
    EXPECT_EQ(5, GetSettingInt(QStringLiteral("it's"), 0));
    EXPECT_TRUE(DeleteSetting(QStringLiteral("it's")));
    // The first call removed the row; false means that there was nothing left to delete.
    EXPECT_FALSE(DeleteSetting(QStringLiteral("it's")));
    EXPECT_EQ(0, GetSettingInt(QStringLiteral("it's"), 0));
    // A name that looks like a placeholder stays a name.
    EXPECT_TRUE(SetSettingInt(QStringLiteral("rate%2"), 9));
    EXPECT_EQ(QStringLiteral("9"), storedText(QStringLiteral("rate%2")));
}

TEST_F(SettingsTableTest, ObjectsAreStoredAsCompactXml)
{
    QueueSettings queue;
    queue.CountCohens = 5;
    ASSERT_TRUE(SaveSerializable(QStringLiteral("queue's"), db(), &queue));
    // storedText does not escape the name, so the apostrophe is doubled here for the row that
    // SaveSerializable wrote as "queue's".
    const QString text = storedText(QStringLiteral("queue''s"));
    EXPECT_TRUE(
        text.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" "
                                       "?><QueueSettings><IgnoreBirthDates Type=\"Boolean\">False</IgnoreBirthDates>")))
        << qPrintable(text);
    EXPECT_FALSE(text.contains(u'\n'));

    QueueSettings read;
    EXPECT_TRUE(LoadSerializable(QStringLiteral("queue's"), db(), &read));
    EXPECT_EQ(queue, read);
}

TEST_F(SettingsTableTest, LoadingAMissingRowSucceedsAndChangesNothing)
{
    QueueSettings queue;
    queue.CountLevis = 9;
    // True does not prove that a row was found; only the untouched 9 shows that nothing was read.
    EXPECT_TRUE(LoadSerializable(QStringLiteral("nothing"), db(), &queue));
    EXPECT_EQ(9, queue.CountLevis);
}

TEST_F(SettingsTableTest, AnEmptyValueEmptiesACollectionAndLeavesAPlainObject)
{
    store(QStringLiteral("empty"), QStringLiteral("''"));
    store(QStringLiteral("null"), QStringLiteral("NULL"));
    for (const QString name : {QStringLiteral("empty"), QStringLiteral("null")}) {
        // Both objects are changed before loading, so that keeping the 9 and losing the labels are
        // visible effects of the load.
        QueueSettings queue;
        queue.CountLevis = 9;
        ReceiptLabelList labels;
        labels[4].IsHidden = true;
        EXPECT_TRUE(LoadSerializable(name, db(), &queue));
        EXPECT_TRUE(LoadSerializable(name, db(), &labels));
        EXPECT_EQ(9, queue.CountLevis);
        EXPECT_TRUE(labels.Labels().empty());
    }
}

TEST_F(SettingsTableTest, AStoredValueEndsAtItsFirstNulByte)
{
    // The length is given because a QByteArray built from a plain C string would stop at the NUL.
    // The 86 bytes are 59 of complete XML, the NUL and 26 of text that must not be read.
    const QByteArray value(
        "<QueueSettings><CountCohens>5</CountCohens></QueueSettings>\0<CountLevis>1</CountLevis>", 86);
    ASSERT_EQ(0, db()->WriteBlob(QStringLiteral("replace into settings (name, value) values ('nul', ?)"), value));
    QueueSettings queue;
    EXPECT_TRUE(LoadSerializable(QStringLiteral("nul"), db(), &queue));
    EXPECT_EQ(5, queue.CountCohens);
    EXPECT_EQ(3, queue.CountLevis);
}

TEST_F(SettingsTableTest, MalformedStoredXmlLoadsWhatItCan)
{
    // CountCohens is complete before the text breaks off, yet it is not kept either; the load
    // still reports true.
    store(QStringLiteral("bad"), QStringLiteral("'<QueueSettings><CountCohens>5</CountCohens><CountLevis>'"));
    QueueSettings queue;
    EXPECT_TRUE(LoadSerializable(QStringLiteral("bad"), db(), &queue));
    EXPECT_EQ(QueueSettings(), queue); // the root never closes: nothing is read
}

TEST(SettingsTable, AClosedConnectionGivesDefaultsAndFalse)
{
    // The holder hands out connection objects that nobody opens, so every call below meets a
    // closed database.
    AutoOpenDatabase closed([] { return new SQLite::Database; });
    SetSettingsDatabaseHolder(&closed);
    EXPECT_EQ(7, GetSettingInt(QStringLiteral("x"), 7));
    EXPECT_EQ(QStringLiteral("d"), GetSettingString(QStringLiteral("x"), QStringLiteral("d")));
    EXPECT_FALSE(SetSettingInt(QStringLiteral("x"), 1));
    EXPECT_FALSE(DeleteSetting(QStringLiteral("x")));
    // The holder is local to this test, so the global pointer must not outlive it.
    SetSettingsDatabaseHolder(nullptr);

    SQLite::Database db;
    QueueSettings queue;
    EXPECT_FALSE(SaveSerializable(QStringLiteral("x"), &db, &queue));
    EXPECT_FALSE(LoadSerializable(QStringLiteral("x"), &db, &queue));
    EXPECT_FALSE(SaveSerializable(QStringLiteral("x"), nullptr, &queue));
}

TEST(HelpTopicStack, PopRestoresTheLastPushFirst)
{
    CVelmo2App app;
    app.helpTopic = QStringLiteral("Main.htm");
    PushHelpTopic();
    app.helpTopic = QStringLiteral("Banks.htm");
    PushHelpTopic();
    app.helpTopic = QStringLiteral("Providers.htm");

    // The stack holds "Main.htm" and "Banks.htm". "Providers.htm" was current but never pushed, so
    // the first pop overwrites it for good.
    PopHelpTopic();
    EXPECT_EQ(QStringLiteral("Banks.htm"), app.helpTopic);
    PopHelpTopic();
    EXPECT_EQ(QStringLiteral("Main.htm"), app.helpTopic);
    PopHelpTopic(); // an empty stack changes nothing
    EXPECT_EQ(QStringLiteral("Main.htm"), app.helpTopic);
}
