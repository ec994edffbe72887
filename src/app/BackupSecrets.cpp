/*
 * Rewrites the settings rows of a backup so that they hold neither a clear program password nor
 * clear secrets. HideClearSecrets reads both rows, works out their new texts in memory with
 * hiddenSecrets, and opens the copy for writing only when one of them differs. writeText then puts
 * the changed rows back within one transaction, so that a failed update leaves neither row half
 * done.
 */
#include "app/BackupSecrets.h"

#include "core/IdlePassword.h"
#include "core/SQLiteDatabase.h"
#include "core/SettingsTable.h"
#include "core/XmlEntities.h"
#include "platform/SecretStore.h"

#include <QRegularExpression>

#include <sqlite3.h>

namespace {

// The stored key of a secret in the settings XML and its key in the store.
struct SecretKey {
    const char* element;
    const char* storeKey;
};
// An element named here must also stand in the pattern of hiddenSecrets: one missing there is not
// found, and one added only there is matched but left as it is.
const SecretKey secretKeys[] = {
    {"EmailAccPwd", "EmailAccPwd"},
    {"DonationsAccessToken", "IsraelTaxSettings.DonationsAccessToken"},
    {"DonationsRefreshToken", "IsraelTaxSettings.DonationsRefreshToken"},
};

// A store that cannot be read, or that holds another value, counts as not holding the secret.
bool storeHolds(const char* storeKey, const QString& value)
{
    QString stored;
    return SecretStore::Instance().Read(QString::fromLatin1(storeKey), &stored) == SecretStore::Status::Ok
        && stored == value;
}

// The settings XML with its clear secrets hidden, every one of them: where
// the store could not take a secret, the working file no longer holds it
// either, and a copy in the clear is no place to keep it. The secrets that
// the store does not hold go to `lost`. Unchanged when it has none.
QByteArray hiddenSecrets(QByteArray xml, QStringList& lost)
{
    // The content needs at least one character, so elements already emptied do not match. The
    // second group keeps the attributes for the rewritten element.
    static const QRegularExpression element(QStringLiteral(
        "<(EmailAccPwd|DonationsAccessToken|DonationsRefreshToken|IdlePassword)(\\s[^>]*)?>([^<]+)</\\1>"));
    QString text = QString::fromUtf8(xml);
    QString result;
    qsizetype done = 0;
    auto it = element.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const QString name = m.captured(1);
        // The store and the hash work on the real value, not its XML form: "a&amp;b" is compared
        // as "a&b".
        const QString value = QString::fromUtf8(XmlResolveEntities(m.captured(3).toUtf8()));
        QString replacement = m.captured(0);
        if (name == u"IdlePassword") {
            // A value already hashed stays, as hashing it again would give the hash of a hash.
            if (!IdlePassword::IsHash(value))
                replacement = QStringLiteral("<%1%2>%3</%1>").arg(name, m.captured(2), IdlePassword::Hash(value));
        } else {
            for (const SecretKey& key : secretKeys) {
                if (name != QLatin1String(key.element))
                    continue;
                replacement = QStringLiteral("<%1%2></%1>").arg(name, m.captured(2));
                if (!storeHolds(key.storeKey, value))
                    lost << name;
            }
        }
        result += text.mid(done, m.capturedStart(0) - done);
        result += replacement;
        done = m.capturedEnd(0);
    }
    // No match was found, since a match would have moved done past 0. The original bytes go back,
    // so a trip through QString cannot make them look changed to the caller.
    if (done == 0)
        return xml;
    result += text.mid(done);
    return result.toUtf8();
}

int writeText(SQLite::Database& db, const QString& name, const QByteArray& value)
{
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db.Handle(), "update settings set value=? where name=?", -1, &statement, nullptr);
    if (rc != SQLITE_OK)
        return rc;
    // SQLITE_STATIC makes SQLite use the buffers without copying them, so the key needs a variable
    // that lives until the statement is finalized.
    const QByteArray key = name.toUtf8();
    sqlite3_bind_text(statement, 1, value.constData(), int(value.size()), SQLITE_STATIC);
    sqlite3_bind_text(statement, 2, key.constData(), int(key.size()), SQLITE_STATIC);
    rc = sqlite3_step(statement);
    const int finalized = sqlite3_finalize(statement);
    // An update that matches no row also ends in SQLITE_DONE and counts as success.
    return rc == SQLITE_DONE ? finalized : rc;
}

} // namespace

bool HideClearSecrets(const QString& backupPath, QStringList* lost)
{
    SQLite::Database copy;
    if (copy.Open(backupPath, SQLite::Database::OpenMode::ReadOnly) != SQLITE_OK)
        return false;
    std::optional<QString> password;
    std::optional<QString> xml;
    if (ReadSetting(&copy, QStringLiteral("pwd"), password) != SQLITE_OK
        || ReadSetting(&copy, QStringLiteral("Velmo2Settings"), xml) != SQLITE_OK)
        return false;
    const bool clearPassword = password && !password->isEmpty() && !IdlePassword::IsHash(*password);
    const QByteArray settings = xml ? xml->toUtf8() : QByteArray();
    QStringList notInStore;
    const QByteArray hidden = hiddenSecrets(settings, notInStore);
    if (!clearPassword && hidden == settings)
        return true;

    copy.Close();
    if (copy.Open(backupPath) != SQLITE_OK || !copy.BeginTransaction())
        return false;
    int rc = SQLITE_OK;
    if (clearPassword)
        rc = writeText(copy, QStringLiteral("pwd"), IdlePassword::Hash(*password).toUtf8());
    if (rc == SQLITE_OK && hidden != settings)
        rc = writeText(copy, QStringLiteral("Velmo2Settings"), hidden);
    if (rc != SQLITE_OK) {
        copy.Execute(QStringLiteral("ROLLBACK TRANSACTION"));
        return false;
    }
    if (!copy.CommitTransaction())
        return false;
    // Set only after the commit: on failure, or when nothing had to change, the caller's list
    // stays as it was.
    if (lost)
        *lost = notInStore;
    return true;
}
