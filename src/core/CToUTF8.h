// A UTF-8 copy of a UTF-16 text, zero-terminated, for the edges that want bytes.
#pragma once

#include <QByteArray>
#include <QString>

class CToUTF8 {
public:
    explicit CToUTF8(const QString& text);
    virtual ~CToUTF8();

    const char* buffer() const { return m_buffer.constData(); }
    // Byte length without the terminator.
    int length() const { return int(m_buffer.size()); }

private:
    QByteArray m_buffer;
};
