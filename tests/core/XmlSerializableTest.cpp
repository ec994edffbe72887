/*
 * Checks how objects are stored as XML and read back through their field lists and bindings. A
 * test class names its fields with type codes and binds them to its members; compactText writes
 * such an object, and readText fills one from a text. Most tests start from a fresh AllTypes,
 * whose default values double as the expected result for fields that a text does not mention. A
 * change to those defaults therefore reaches the expected texts and the tables further down.
 */
#include <gtest/gtest.h>

#include "XmlTestSupport.h"

#include "core/XmlDocument.h"
#include "core/XmlNumbers.h"
#include "core/XmlRecord.h"

namespace {

using testsupport::compactText;
using testsupport::readText;
using testsupport::xmlDeclaration;

// One field of every type code, and a nested object.
class Inner : public XmlRecord {
public:
    qint32 Count = 7;
    // The defaulted comparison takes in each member, so a field added later is compared without
    // further code. AllTypes relies on it for its nested object.
    bool operator==(const Inner&) const = default;
    const XmlFieldList* GetFieldList() const override
    {
        // Built once, from the bindings of a temporary object. That object is gone after this
        // statement, so the list can rest only on type codes and names, not on the member
        // addresses. Being static, it stays valid for callers that keep the pointer.
        static const XmlFieldList fields = FieldListOf(Inner().Bindings());
        return &fields;
    }
    QString GetTypeName() const override { return QStringLiteral("Inner"); }

protected:
    // The bindings hold the addresses of this very object's members, so they are made anew at each
    // call and must not outlive the object.
    std::vector<XmlBinding> Bindings() override { return {{XmlInt32, u"Count", &Count}}; }
};

class AllTypes : public XmlRecord {
public:
    // The larger values are out of reach for a narrower or signed type: -6400000000 needs more
    // than 32 bits, 200 does not fit a qint8, 60000 a qint16, or 4000000000 a qint32. A wrong
    // conversion therefore shows in the text.
    qint8 I8 = -8;
    qint16 I16 = -16;
    qint32 I32 = -32;
    qint64 I64 = -6400000000LL;
    quint8 U8 = 200;
    quint16 U16 = 60000;
    quint32 U32 = 4000000000u;
    quint64 U64 = 18000000000000000000ULL;
    bool Flag = true;
    // Bound as a Boolean like Flag, although the member is a qint32. Both kinds of member have to
    // give True and False.
    qint32 Switch = 1;
    float F = 0.1f;
    double D = 123.5;
    QString S = QStringLiteral("A&B");
    // The leading zero byte is why the length is passed; without it the array would be empty.
    QByteArray Bytes = QByteArray("\x00\xAB\x10", 3);
    QString SD = QStringLiteral(" ab\r\n");
    Inner Nested;

    bool operator==(const AllTypes&) const = default;
    const XmlFieldList* GetFieldList() const override
    {
        static const XmlFieldList fields = FieldListOf(AllTypes().Bindings());
        return &fields;
    }
    QString GetTypeName() const override { return QStringLiteral("AllTypes"); }

protected:
    // The order here is the order of the elements in the written text. The names are the element
    // names and are matched with their case when read.
    std::vector<XmlBinding> Bindings() override
    {
        return {
            {XmlInt8, u"I8", &I8},
            {XmlInt16, u"I16", &I16},
            {XmlInt32, u"I32", &I32},
            {XmlInt64, u"I64", &I64},
            {XmlUInt8, u"U8", &U8},
            {XmlUInt16, u"U16", &U16},
            {XmlUInt32, u"U32", &U32},
            {XmlUInt64, u"U64", &U64},
            {XmlBoolean, u"Flag", &Flag},
            {XmlBoolean, u"Switch", &Switch},
            {XmlFloat, u"F", &F},
            {XmlDouble, u"D", &D},
            {XmlString, u"S", &S},
            {XmlData, u"Bytes", &Bytes},
            {XmlStringData, u"SD", &SD},
            {XmlSerializable, u"Nested", &Nested},
        };
    }
};

// A nested object that writes nothing.
class Silent : public IXmlSerializable {
public:
    int reads = 0;
    // Without a field list there is nothing to write, so such an object is stored as a bare
    // element with its type name.
    const XmlFieldList* GetFieldList() const override { return nullptr; }
    int SetValue(const QString&, int, const XmlValue&) override { return 0; }
    int GetValue(const QString&, int, XmlValue&) override { return -1; }
    QString GetTypeName() const override { return QStringLiteral("Silent"); }
};

} // namespace

TEST(XmlSerializable, WritesEveryTypeInItsStoredForm)
{
    AllTypes object;
    // Strings carry a Name attribute besides their Type. The float shows its own rounding, since
    // 0.1f is not exactly 0.1. Data is lower-case hex, and StringData is the hex of the string's
    // bytes with a closing zero: 20 61 62 0d 0a 00 for blank, a, b, CR, LF. The nested object sits
    // inside its field's element under its own type name.
    EXPECT_EQ(xmlDeclaration
            + "<AllTypes>"
              "<I8 Type=\"Int8\">-8</I8>"
              "<I16 Type=\"Int16\">-16</I16>"
              "<I32 Type=\"Int32\">-32</I32>"
              "<I64 Type=\"Int64\">-6400000000</I64>"
              "<U8 Type=\"UInt8\">200</U8>"
              "<U16 Type=\"UInt16\">60000</U16>"
              "<U32 Type=\"UInt32\">4000000000</U32>"
              "<U64 Type=\"UInt64\">18000000000000000000</U64>"
              "<Flag Type=\"Boolean\">True</Flag>"
              "<Switch Type=\"Boolean\">True</Switch>"
              "<F Type=\"Float\">0.10000000149</F>"
              "<D Type=\"Double\">123.5</D>"
              "<S Type=\"String\" Name=\"S\">A&amp;B</S>"
              "<Bytes Type=\"Data\">00ab10</Bytes>"
              "<SD Type=\"StringData\">2061620d0a00</SD>"
              "<Nested Type=\"Serializable\"><Inner><Count Type=\"Int32\">7</Count></Inner></Nested>"
              "</AllTypes>",
        compactText(object));
}

TEST(XmlSerializable, ReadingBackGivesAnEqualObject)
{
    AllTypes written;
    // These values differ from the defaults that the second object starts with, so a field that is
    // not read shows up as unequal. The empty data and strings matter most: an element that is
    // present but empty has to clear the member, whereas a missing one leaves it alone.
    written.I8 = 5;
    written.Flag = false;
    written.Switch = 0;
    written.F = 1.0e-7f;
    written.D = 0.05;
    written.S = QStringLiteral("שלום <>&\"'");
    written.Bytes = QByteArray();
    written.SD = QString();
    written.Nested.Count = -1;
    AllTypes read;
    read.Nested.Count = 99;
    readText(read, compactText(written));
    EXPECT_EQ(written, read);
}

TEST(XmlSerializable, FormatsNumbersToTwelveDigitsWithThreeDigitExponents)
{
    // Twelve significant digits with trailing zeros cut; the point stays in front of an exponent,
    // as in 5.e-002. In these cases numbers below 0.1 and those needing more than twelve digits
    // before the point take the exponent form. The choice falls after rounding: 999999999999.5
    // rounds up to thirteen digits and becomes 1.e+012.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {2.0, "2"},
        {0.25, "0.25"},
        {123.5, "123.5"},
        {0.05, "5.e-002"},
        {1.5e20, "1.5e+020"},
        {1e-10, "1.e-010"},
        {-18.0, "-18"},
        {double(0.1f), "0.10000000149"},
        {double(0.3f), "0.300000011921"},
        {123456789012.0, "123456789012"},
        {1234567890123.0, "1.23456789012e+012"},
        {999999999999.5, "1.e+012"},
        {0.1, "0.1"},
        {-0.0625, "-6.25e-002"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QByteArray(c.text), FormatXmlDouble(c.value)) << c.value;
}

TEST(XmlSerializable, ConvertsByTheFieldListNotByTheStoredType)
{
    // Each row gives one text and the three members after reading it; columns that the text does
    // not touch hold the defaults -32, true and 123.5. The Type attribute may be wrong or absent
    // without effect. An empty number element gives 0, "true" in lower case gives false, unknown
    // names and names in another case are skipped, and of two equal elements the last one counts.
    const struct {
        const char* element;
        qint32 i32;
        bool flag;
        double d;
    } cases[] = {
        {"<I32 Type=\"Int32\">12abc</I32>", 12, true, 123.5},
        {"<I32 Type=\"Int32\">abc</I32>", 0, true, 123.5},
        {"<I32 Type=\"String\"> -7 </I32>", -7, true, 123.5},
        {"<I32 Type=\"Int32\" />", 0, true, 123.5},
        {"<Flag Type=\"Boolean\">true</Flag>", -32, false, 123.5},
        {"<Flag Type=\"Boolean\">True</Flag>", -32, true, 123.5},
        {"<D Type=\"Int32\">5.e-002</D>", -32, true, 0.05},
        {"<D>1.5e+020</D>", -32, true, 1.5e20},
        {"<Unknown Type=\"Int32\">1</Unknown><i32>9</i32>", -32, true, 123.5},
        {"<I32>1</I32><I32>2</I32>", 2, true, 123.5},
    };
    for (const auto& c : cases) {
        // A fresh object for each row, so nothing read before can pass for a default.
        AllTypes object;
        readText(object, QByteArray("<AllTypes>") + c.element + "</AllTypes>");
        EXPECT_EQ(c.i32, object.I32) << c.element;
        EXPECT_EQ(c.flag, object.Flag) << c.element;
        EXPECT_DOUBLE_EQ(c.d, object.D) << c.element;
    }
}

TEST(XmlSerializable, IntegersAreCutToTheirWidth)
{
    AllTypes object;
    // Only the low bits are kept: 300 - 256 is 44, 70000 - 65536 is 4464, and -1 sets all bits of
    // an unsigned field. The top element is named x, which shows that its name is not compared
    // with the type name.
    readText(object, "<x><I8>300</I8><U8>-1</U8><I16>70000</I16><U32>-1</U32></x>");
    EXPECT_EQ(qint8(44), object.I8);
    EXPECT_EQ(quint8(255), object.U8);
    EXPECT_EQ(qint16(4464), object.I16);
    EXPECT_EQ(4294967295u, object.U32);
}

TEST(XmlSerializable, StringsLoseTheirEdgeBlanksStringDataKeepsThem)
{
    AllTypes written;
    // Both members get the same padded text. The plain string is stored as it is and trimmed by
    // the parser, while the hex form contains no blanks that could be cut.
    written.S = QStringLiteral("  \tpadded\r\n ");
    written.SD = QStringLiteral("  \tpadded\r\n ");
    AllTypes read;
    readText(read, compactText(written));
    EXPECT_EQ(QStringLiteral("padded"), read.S);
    EXPECT_EQ(written.SD, read.SD);

    written.S = QStringLiteral("   ");
    // Reads into the object that already holds "padded", so the blank text must really clear the
    // member.
    readText(read, compactText(written));
    EXPECT_EQ(QString(), read.S);
}

TEST(XmlSerializable, MissingKeysLeaveMembersUnchanged)
{
    AllTypes object;
    object.I32 = 41;
    object.S = QStringLiteral("kept");
    readText(object, "<AllTypes />");
    EXPECT_EQ(41, object.I32);
    EXPECT_EQ(QStringLiteral("kept"), object.S);
}

TEST(XmlSerializable, DataReadsPairsOfHexDigits)
{
    AllTypes object;
    // The lone 1 at the end is half a pair and is dropped. In StringData the zero byte ends the
    // string, so the ff after it is not part of the result.
    readText(object, "<x><Bytes>00AB1</Bytes><SD>616200ff</SD></x>");
    EXPECT_EQ(QByteArray("\x00\xAB", 2), object.Bytes);
    EXPECT_EQ(QStringLiteral("ab"), object.SD);
}

TEST(XmlSerializable, ANestedObjectThatWritesNothingLeavesAnEmptyRoot)
{
    class Holder : public XmlRecord {
    public:
        Silent inner;
        const XmlFieldList* GetFieldList() const override
        {
            // Written out by hand here; it has to name the same field and type code as Bindings
            // below.
            static const XmlFieldList fields {{XmlSerializable, QStringLiteral("Inner")}};
            return &fields;
        }
        QString GetTypeName() const override { return QStringLiteral("Holder"); }

    protected:
        std::vector<XmlBinding> Bindings() override { return {{XmlSerializable, u"Inner", &inner}}; }
    } holder;
    EXPECT_EQ(
        xmlDeclaration + "<Holder><Inner Type=\"Serializable\"><Silent />\r\n</Inner></Holder>", compactText(holder));

    AllTypes object;
    object.Nested.Count = 3;
    // Neither a bare root nor, further down, two elements with foreign names hold a Count, so the
    // nested member keeps its 3.
    readText(object, "<x><Nested Type=\"Serializable\"><root /></Nested></x>");
    EXPECT_EQ(3, object.Nested.Count);
    readText(object, "<x><Nested><A /><B /></Nested></x>");
    EXPECT_EQ(3, object.Nested.Count);
}

TEST(XmlSerializable, AnObjectWithoutAFieldListWritesItsEmptyRoot)
{
    Silent silent;
    XmlDocument document;
    // False tells the caller that no fields were written. The document has nevertheless received
    // the root named after the type.
    EXPECT_FALSE(silent.WriteToXml(document));
    EXPECT_EQ(QStringLiteral("Silent"), document.Root()->Name());
    EXPECT_EQ(0, document.Root()->ChildCount());
}
