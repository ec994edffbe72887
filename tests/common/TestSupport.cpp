/*
 * Plain file, environment and locale helpers for tests, sharing no state between calls.
 */
#include "TestSupport.h"

#include <QFile>
#include <QLocale>

namespace testsupport {

ScratchDir::ScratchDir() = default;

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    // An empty file and an unreadable one look the same to the caller.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFileBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QProcessEnvironment childTestEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
    environment.remove(QStringLiteral("GTEST_SHARD_INDEX"));
    return environment;
}

QString inUsersLocale(const char* amount)
{
    const QLocale locale = QLocale::system();
    QString typed = QString::fromUtf8(amount);
    // Commas wait as U+0001 so the two swaps can't mix: where "." groups and "," is decimal,
    // "1,234.50" becomes "1.234,50", not "1,234,50".
    typed.replace(u',', u'\x1');
    typed.replace(u'.', locale.decimalPoint());
    typed.replace(u'\x1', locale.groupSeparator());
    return typed;
}

} // namespace testsupport
