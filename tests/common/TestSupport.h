#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// A folder that lives for one test: databases, exports and profile files go here.
class ScratchDir {
public:
    ScratchDir();
    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
};

// A file of this test program's fixtures (tests/<subsystem>/fixtures).
inline QString fixturePath(const QString& name)
{
#ifdef VELMORA_FIXTURES
    return QStringLiteral(VELMORA_FIXTURES "/") + name;
#else
    return name;
#endif
}

// The whole file, or nothing when it cannot be read.
QByteArray fileBytes(const QString& path);
// Writes the bytes as the whole file; false when that failed.
bool writeFileBytes(const QString& path, const QByteArray& bytes);

// This process's environment for running the test program again as a child:
// without the shard that a whole run gave this process, which would leave the
// child none of the cases it names.
QProcessEnvironment childTestEnvironment();

// An amount written with "," for thousands and "." for decimals, as the
// user's locale writes it: what a user types into an amount field.
QString inUsersLocale(const char* amount);

} // namespace testsupport
