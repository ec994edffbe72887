#include "core/CBase64.h"

#include <cstring>

namespace {

constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Encodes groups while each one (and the terminator) fits in `capacity`
// characters; a failure leaves the groups written so far, unterminated.
bool encode(const unsigned char* in, int count, char* out, int capacity)
{
    int written = 0;
    for (int i = 0; i < count; i += 3) {
        if (written + 4 + 1 > capacity)
            return false;
        const int left = count - i;
        const unsigned b0 = in[i];
        const unsigned b1 = left > 1 ? in[i + 1] : 0;
        const unsigned b2 = left > 2 ? in[i + 2] : 0;
        out[written++] = alphabet[b0 >> 2];
        out[written++] = alphabet[((b0 & 3) << 4) | (b1 >> 4)];
        out[written++] = left > 1 ? alphabet[((b1 & 15) << 2) | (b2 >> 6)] : '=';
        out[written++] = left > 2 ? alphabet[b2 & 63] : '=';
    }
    if (written + 1 > capacity)
        return false;
    out[written] = '\0';
    return true;
}

} // namespace

bool CBase64::EncodeString(const char* text, char* output, int outputLength) const
{
    if (!text || !*text || !output || outputLength <= 0)
        return false;
    return encode(reinterpret_cast<const unsigned char*>(text), int(std::strlen(text)), output, outputLength);
}

bool CBase64::EncodeData(const unsigned char* data, int count, char* output, int outputLength) const
{
    if (!output || count < 0 || outputLength <= 0)
        return false;
    if (count == 0) {
        output[0] = '\0';
        return true;
    }
    // The fixed limit holds, and so does the caller's buffer: a smaller
    // buffer is never written past its end.
    return encode(data, count, output, outputLength < MaxDataOutput + 1 ? outputLength : MaxDataOutput + 1);
}
