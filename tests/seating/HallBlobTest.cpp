/*
 * Checks that a hall survives being written to bytes and read back, and what the reader makes of
 * damaged bytes. One seat and its blob, spelled out byte by byte, fix the layout in both
 * directions, and most damaged inputs are made from them by changing the count, the length or the
 * end. The reader has two ways of failing: a header that does not fit the size gives no result at
 * all, while damage further on gives the objects read whole before it.
 */
#include "seating/HallBlob.h"

#include <gtest/gtest.h>

#include <QtEndian>

namespace {

// The seat that kLeviBlob spells out; change the two together. Kind and member id keep their
// defaults, written as 01 and ffffffff, and the first name stays absent.
SeatMapObject levi()
{
    SeatMapObject seat;
    seat.x = 10;
    seat.y = 20;
    seat.width = seat.height = 20;
    seat.name = QStringLiteral("Levi");
    seat.block = 1;
    seat.seatNumber = 3;
    return seat;
}

// Little-endian, in this order: count 1, total length 0x38 = 56, a zero word, x 10, y 20, width
// and height 20, kind, member id, name length 4 in UTF-16 units, the name, first name length 0,
// block 1, seat number 3 in two bytes, four trailing zeros.
const QByteArray kLeviBlob = QByteArray::fromHex("01000000"
                                                 "38000000"
                                                 "00000000"
                                                 "0a000000"
                                                 "14000000"
                                                 "14000000"
                                                 "14000000"
                                                 "01"
                                                 "ffffffff"
                                                 "04000000"
                                                 "4c00650076006900"
                                                 "00000000"
                                                 "01"
                                                 "0300"
                                                 "00000000");

// Takes the blob by value, so writing into it detaches a copy and the shared constant stays as it
// is. The length field sits at byte 4, after the count.
QByteArray withLength(QByteArray blob, quint32 length)
{
    qToLittleEndian<quint32>(length, blob.data() + 4);
    return blob;
}

// The blob with its length field made to match its size again.
QByteArray withTrueLength(const QByteArray& blob) { return withLength(blob, quint32(blob.size())); }

QByteArray withCount(QByteArray blob, quint32 count)
{
    qToLittleEndian<quint32>(count, blob.data());
    return blob;
}

} // namespace

TEST(HallBlob, EmptyHallIsTwelveBytesWithZeroBounds)
{
    // Filled with other numbers first, so the test shows that the writer sets the bounds to zero
    // and does not just leave them alone.
    HallBounds bounds {1, 2, 3, 4};
    const QByteArray blob = WriteHallBlob(std::vector<SeatMapObject>(), &bounds);
    EXPECT_EQ(QByteArray::fromHex("000000000c00000000000000"), blob);
    EXPECT_EQ(HallBounds(), bounds);
    const auto read = ReadHallBlob(blob);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->empty());
}

TEST(HallBlob, WorkedExampleBothWays)
{
    ASSERT_EQ(56, kLeviBlob.size());
    HallBounds bounds;
    // Compared as hex text, so a failure prints readable bytes.
    EXPECT_EQ(kLeviBlob.toHex(), WriteHallBlob(std::vector {levi()}, &bounds).toHex());
    EXPECT_EQ((HallBounds {10, 20, 30, 40}), bounds);

    const auto read = ReadHallBlob(kLeviBlob);
    ASSERT_TRUE(read);
    ASSERT_EQ(1u, read->size());
    EXPECT_EQ(levi(), read->front());
    EXPECT_FALSE(read->front().firstName);
}

// The header takes 12 bytes and its length field must equal the size exactly, neither more nor
// less. A rejected blob gives no result, which differs from the empty list an empty hall gives.
TEST(HallBlob, BadHeadersAreRejected)
{
    struct Case {
        const char* what;
        QByteArray blob;
    };
    const Case cases[] = {
        {"nothing", QByteArray()},
        {"eleven bytes", QByteArray::fromHex("000000000c000000000000")},
        {"length field one more than the size", withLength(kLeviBlob, 57)},
        {"length field one less than the size", withLength(kLeviBlob, 55)},
        {"length field counting a byte that was cut off", kLeviBlob.left(55)},
        {"length field zero", QByteArray::fromHex("000000000000000000000000")},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(ReadHallBlob(c.blob)) << c.what;
}

TEST(HallBlob, EveryFieldSurvivesTheRoundTrip)
{
    SeatMapObject bound;
    // Written as a subtraction because 2147483648 does not fit an int before the minus sign is
    // applied.
    bound.x = -2147483647 - 1;
    bound.y = 2147483647;
    bound.width = -5;
    bound.height = 0;
    bound.memberId = 17;
    bound.block = 26;
    bound.seatNumber = -32768;
    SeatMapObject named = NewSeatMapObject(SeatMapObject::NamedObject, -40, 7);
    named.name = QString::fromUtf8("ארון הקודש");
    SeatMapObject free = NewSeatMapObject(SeatMapObject::Seat, 0, 0);
    free.name = QStringLiteral("Cohen");
    // The emoji takes two UTF-16 units, so this text of five characters has a length of 6.
    free.firstName = QString::fromUtf8("שרה 🙂");
    free.block = 0;
    free.seatNumber = 32767;
    const std::vector objects {bound, named, free};

    const QByteArray blob = WriteHallBlob(objects);
    const auto read = ReadHallBlob(blob);
    ASSERT_TRUE(read);
    EXPECT_EQ(objects, *read);
    EXPECT_EQ(blob, WriteHallBlob(*read));
}

// A null and an empty string are written alike, so the difference between them is lost on reading.
// Dropping the four letters of the name saves 8 bytes.
TEST(HallBlob, EmptyTextsAreWrittenAsLengthZeroAndReadBackAbsent)
{
    SeatMapObject seat = levi();
    seat.name = QString();
    seat.firstName = QStringLiteral("");
    const QByteArray blob = WriteHallBlob(std::vector {seat});
    EXPECT_EQ(56 - 8, blob.size());
    const auto read = ReadHallBlob(blob);
    ASSERT_TRUE(read);
    EXPECT_FALSE(read->front().name);
    EXPECT_FALSE(read->front().firstName);
}

TEST(HallBlob, BoundsSpanEveryObject)
{
    HallBounds bounds;
    WriteHallBlob(std::vector {NewSeatMapObject(SeatMapObject::Seat, -30, 50),
                      NewSeatMapObject(SeatMapObject::NamedObject, 100, -10)},
        &bounds);
    // The seat spans -30 to -10 and 50 to 70, the named object 100 to 160 and -10 to 50. The right
    // and bottom edges are position plus size.
    EXPECT_EQ((HallBounds {-30, -10, 160, 70}), bounds);
}

TEST(HallBlob, ATextRunningPastTheEndKeepsTheObjectsBeforeIt)
{
    // The name length lies 21 bytes into an object, after four coordinates of 4 bytes, the kind
    // and the member id. The header stays correct, so the reader gets as far as the second object.
    QByteArray blob = WriteHallBlob(std::vector {levi(), levi()});
    // The second object's name claims 200 units.
    qToLittleEndian<quint32>(200, blob.data() + 12 + 40 + 21);
    const auto read = ReadHallBlob(blob);
    ASSERT_TRUE(read);
    ASSERT_EQ(1u, read->size());
    EXPECT_EQ(levi(), read->front());
}

TEST(HallBlob, AnObjectCutAnywhereIsLeftOutAndTheOnesBeforeStay)
{
    SeatMapObject second = levi();
    second.firstName = QStringLiteral("Dan");
    const QByteArray whole = WriteHallBlob(std::vector {levi(), second});
    const int secondStart = 12 + 40; // the objects themselves, without the trailing zeros
    const int secondEnd = secondStart + 32 + 2 * (4 + 3);
    // Every cut inside the second object: in x, y, width, height, kind, member,
    // each text length and text, block and number.
    for (int cut = secondStart; cut < secondEnd; ++cut) {
        // The length is corrected after each cut; otherwise the header check would reject the blob
        // before any object was read.
        const auto read = ReadHallBlob(withTrueLength(whole.left(cut)));
        ASSERT_TRUE(read) << cut;
        ASSERT_EQ(1u, read->size()) << "cut at " << cut;
        EXPECT_EQ(levi(), read->front());
    }
    const auto read = ReadHallBlob(withTrueLength(whole.left(secondEnd)));
    ASSERT_TRUE(read);
    EXPECT_EQ(2u, read->size()) << "the trailing zeros are not needed";
}

// The count is an upper limit, not a promise: the reader stops where the data does. The four
// trailing zeros are too few to pass for a second object.
TEST(HallBlob, ACountBeyondTheDataKeepsTheWholeObjects)
{
    for (quint32 count : {2u, 1000u, 0xFFFFFFFFu}) {
        const auto read = ReadHallBlob(withCount(kLeviBlob, count));
        ASSERT_TRUE(read);
        EXPECT_EQ(1u, read->size()) << count;
    }
    const auto none = ReadHallBlob(withCount(kLeviBlob, 0));
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty()) << "bytes after the counted objects are ignored";
}
