/*
 * Checks which files Profile reads and writes, and how ProgramFolder builds its paths. The fixture
 * points Profile at a scratch directory, so the tests never touch real settings. Both the
 * locations and the folder override are set through static calls and outlast a single test, so
 * they are reset afterwards.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/Profile.h"
#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>

namespace {

class ProfileTest : public testing::Test {
protected:
    // The scratch directory is a member, so it exists before this call and is removed only after
    // TearDown has turned Profile away from it.
    void SetUp() override { Profile::setLocations(scratch.file("user"), {scratch.file("etc")}); }
    void TearDown() override { Profile::setLocations({}); }

    // Plays the administrator: writes the system file with QSettings directly, going round
    // Profile. The local QSettings object saves its values when it is destroyed on return, so the
    // file is ready for the test's next read.
    void writeSystemValue(const QString& key, const QString& value)
    {
        QDir().mkpath(scratch.file("etc/Velmora2"));
        QSettings system(scratch.file("etc/Velmora2/Machine.ini"), QSettings::IniFormat);
        system.setValue("Settings/" + key, value);
    }

    testsupport::ScratchDir scratch;
};

} // namespace

TEST_F(ProfileTest, UserValuesRoundTripAndMissingOnesGiveTheDefault)
{
    EXPECT_EQ(QStringLiteral("none"), Profile::GetProfileString("LanguageFile", "none"));
    EXPECT_EQ(1, Profile::GetProfileInt("ShowWelcome", 1));
    EXPECT_TRUE(Profile::WriteProfileString("LanguageFile", "Hebrew.xml"));
    EXPECT_TRUE(Profile::WriteProfileInt("ShowWelcome", 0));
    EXPECT_EQ(QStringLiteral("Hebrew.xml"), Profile::GetProfileString("LanguageFile"));
    // A stored 0 is a value like any other and must win over the default of 1.
    EXPECT_EQ(0, Profile::GetProfileInt("ShowWelcome", 1));
    EXPECT_TRUE(QFile::exists(scratch.file("user/Velmora2/Velmora2.ini")));
    // The user's and the machine's values are different places.
    EXPECT_EQ(QString(), Profile::GetMachineString("LanguageFile"));
}

TEST_F(ProfileTest, MachineValuesComeFromTheSystemFolderUntilTheUserWritesOne)
{
    writeSystemValue("Database Folder", "/srv/velmora");
    EXPECT_EQ(QStringLiteral("/srv/velmora"), Profile::GetMachineString("Database Folder"));
    // The write makes a user's copy that hides the system value; deleting it uncovers the system
    // value again.
    EXPECT_TRUE(Profile::WriteMachineString("Database Folder", "/home/me/data"));
    EXPECT_EQ(QStringLiteral("/home/me/data"), Profile::GetMachineString("Database Folder"));
    EXPECT_TRUE(Profile::DeleteMachineValue("Database Folder"));
    EXPECT_EQ(QStringLiteral("/srv/velmora"), Profile::GetMachineString("Database Folder"));
    // The system copy is never written.
    QSettings system(scratch.file("etc/Velmora2/Machine.ini"), QSettings::IniFormat);
    EXPECT_EQ(QStringLiteral("/srv/velmora"), system.value("Settings/Database Folder").toString());
}

TEST(ProfilePlaces, FollowTheXdgVariablesByDefault)
{
    Profile::setLocations({});
    // The test needs XDG_CONFIG_HOME to be set and XDG_CONFIG_DIRS to name a single folder, as the
    // whole variable is used as one path.
    const QString home = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"));
    const QString etc = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_DIRS"));
    EXPECT_EQ(QDir(home).filePath("Velmora2/Velmora2.ini"), Profile::userFile(Profile::Scope::User));
    EXPECT_EQ(QStringList {QDir(etc).filePath("Velmora2/Machine.ini")}, Profile::systemFiles(Profile::Scope::Machine));
}

TEST(ProgramFolderTest, IsTheFolderOfTheExecutable)
{
    EXPECT_EQ(QDir::cleanPath(QCoreApplication::applicationDirPath()), ProgramFolder::path());
    EXPECT_EQ(ProgramFolder::path() + "/Languages/Hebrew.xml", ProgramFolder::subPath("Languages/Hebrew.xml"));
    // The trailing slash is given on purpose: joining must still put just one slash before Help.
    ProgramFolder::setOverride("/opt/velmora2/");
    EXPECT_EQ(QStringLiteral("/opt/velmora2/Help"), ProgramFolder::subPath("Help"));
    ProgramFolder::setOverride({});
}
