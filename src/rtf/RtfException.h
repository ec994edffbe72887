// The one error the rich-text conversion raises: a constant English text that
// names what was wrong with the input (or with how the conversion was used).
#pragma once

#include <QString>
#include <exception>

namespace RtfConversionTools {

class RtfException : public std::exception {
public:
    // The text must be a string literal: the exception only keeps its address.
    explicit RtfException(const char* text) noexcept : text_(text) { }

    const char* what() const noexcept override { return text_; }
    QString text() const { return QString::fromLatin1(text_); }

private:
    const char* text_;
};

} // namespace RtfConversionTools
