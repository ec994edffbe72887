#pragma once

#include <QByteArray>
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

} // namespace testsupport
