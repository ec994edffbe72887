#include "IdlePassword.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

namespace {

const QString prefix = QStringLiteral("pbkdf2-sha256$");
constexpr int iterations = 100000;
constexpr int keyLength = 32;

QByteArray derive(const QString& password, const QByteArray& salt, int rounds)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, rounds, keyLength);
}

// Compares in time that does not depend on where the texts differ.
bool equalBytes(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

} // namespace

namespace IdlePassword {

QString Hash(const QString& password)
{
    if (password.isEmpty())
        return {};
    QByteArray salt(16, '\0');
    QRandomGenerator::system()->generate(salt.begin(), salt.end());
    return prefix + QString::number(iterations) + u'$' + QString::fromLatin1(salt.toBase64()) + u'$'
        + QString::fromLatin1(derive(password, salt, iterations).toBase64());
}

bool IsHash(const QString& stored) { return stored.startsWith(prefix) && stored.count(u'$') == 3; }

bool Check(const QString& stored, const QString& typed)
{
    if (!IsHash(stored))
        return equalBytes(stored.toUtf8(), typed.toUtf8());
    const QStringList parts = stored.split(u'$');
    // The stored form comes from the data file: a count above our own would
    // freeze the prompt for hours, so such a form matches nothing.
    const int rounds = parts[1].toInt();
    if (rounds <= 0 || rounds > iterations)
        return false;
    const QByteArray salt = QByteArray::fromBase64(parts[2].toLatin1());
    const QByteArray key = QByteArray::fromBase64(parts[3].toLatin1());
    return equalBytes(derive(typed, salt, rounds), key);
}

} // namespace IdlePassword
