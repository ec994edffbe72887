// Feeds arbitrary bytes to the hall reader, writes what it kept and reads
// that again. A written hall must read back equal, and the reader may keep
// only objects whose every byte lay inside the data.
#include "seating/HallBlob.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto read = ReadHallBlob(QByteArrayView(data, qsizetype(size)));
    if (!read)
        return 0;
    const QByteArray written = WriteHallBlob(*read);
    const auto again = ReadHallBlob(written);
    if (!again || *again != *read)
        __builtin_trap();
    // The kept objects fill exactly their own bytes, which must all have
    // come from the data after its header.
    const std::size_t objectBytes = std::size_t(written.size()) - 12 - 4 * read->size();
    if (objectBytes > size - 12)
        __builtin_trap();
    for (const SeatMapObject& object : *read) {
        if ((object.name && object.name->isEmpty()) || (object.firstName && object.firstName->isEmpty()))
            __builtin_trap(); // empty texts are absent
    }
    return 0;
}
