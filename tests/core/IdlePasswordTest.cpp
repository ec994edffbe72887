#include "core/IdlePassword.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QPasswordDigestor>

namespace {

// A stored form made with the given count, as another program might write it.
QString storedForm(const QString& password, int rounds)
{
    const QByteArray salt("0123456789abcdef");
    const QByteArray key
        = QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, rounds, 32);
    return QStringLiteral("pbkdf2-sha256$%1$%2$%3")
        .arg(rounds)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(key.toBase64()));
}

} // namespace

TEST(IdlePasswordTest, StoredFormsAreCheckedWithinTheProgramsOwnCount)
{
    EXPECT_TRUE(IdlePassword::Check(IdlePassword::Hash("Shabbat"), "Shabbat"));
    EXPECT_FALSE(IdlePassword::Check(IdlePassword::Hash("Shabbat"), "shabbat"));
    EXPECT_TRUE(IdlePassword::Check(storedForm("Shabbat", 1000), "Shabbat")) << "a smaller count is fine";
    // Two billion rounds would keep the prompt busy for hours: refused at once.
    QString huge = storedForm("Shabbat", 1);
    huge.replace(QStringLiteral("$1$"), QStringLiteral("$2000000000$"));
    EXPECT_FALSE(IdlePassword::Check(huge, "Shabbat"));
    huge.replace(QStringLiteral("$2000000000$"), QStringLiteral("$-5$"));
    EXPECT_FALSE(IdlePassword::Check(huge, "Shabbat"));
}
