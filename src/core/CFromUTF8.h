// A UTF-16 copy of a UTF-8 text (a null text gives an empty one).
#pragma once

#include <QString>

class CFromUTF8 {
public:
    explicit CFromUTF8(const char* utf8) : text_(utf8 ? QString::fromUtf8(utf8) : QString()) { }
    virtual ~CFromUTF8() = default;

    const QString& text() const { return text_; }
    operator const QString&() const { return text_; }
    int length() const { return int(text_.size()); }

private:
    QString text_;
};
