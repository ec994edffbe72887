// Standard Base64 with "=" padding, into a caller's buffer of limited size.
#pragma once

#include <cstddef>

class CBase64 {
public:
    // The bytes of a NUL-terminated text, NUL-terminated. False when the text
    // is empty, the length is not positive or the buffer is too small.
    bool EncodeString(const char* text, char* output, int outputLength) const;
    // A byte buffer; the output is limited to 500 characters (375 bytes) plus
    // the terminator, whatever the buffer length. No bytes give "" and true.
    bool EncodeData(const unsigned char* data, int count, char* output, int outputLength) const;

    static constexpr int MaxDataOutput = 500;
};
