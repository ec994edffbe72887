#pragma once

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

} // namespace testsupport
