// An independent reader of open-format files for the tests: it knows the
// record layouts from the authority's structure, not from the writer, and
// answers with the list of what is wrong (empty when the file is sound).
#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QRegularExpression>
#include <QStringList>

namespace openformat {

// Fields whose form a reader can check: N digits, L blanks then digits,
// A sign then digits, D a date or eight zeros, T hour and minute, or a
// literal ("=&OF1.31&") or one of several characters ("?12").
struct FieldForm {
    int pos; // counting from 1
    int len;
    const char* form;
};

inline const QMap<QByteArray, int>& RecordLengths()
{
    static const QMap<QByteArray, int> lengths {{"A100", 95}, {"C100", 444}, {"D120", 222}, {"B110", 376},
        {"B100", 317}, {"Z900", 110}, {"A000", 466}};
    return lengths;
}

inline const QList<FieldForm>& FieldForms(const QByteArray& type)
{
    static const QMap<QByteArray, QList<FieldForm>> forms {
        {"A100", {{5, 9, "N"}, {14, 9, "N"}, {23, 15, "N"}, {38, 8, "=&OF1.31&"}}},
        {"C100", {{5, 9, "N"}, {14, 9, "N"}, {23, 3, "?"}, {46, 8, "D"}, {54, 4, "T"}, {236, 2, "=!!"},
                     {262, 8, "D"}, {285, 3, "=!!!"}, {288, 15, "A"}, {303, 15, "A"}, {318, 15, "A"},
                     {333, 15, "A"}, {348, 15, "A"}, {363, 12, "A"}, {375, 15, "L"}, {400, 1, "? 1"},
                     {401, 8, "D"}, {425, 7, "N"}}},
        {"D120", {{5, 9, "N"}, {14, 9, "N"}, {23, 3, "?"}, {26, 20, "L"}, {46, 4, "N"}, {50, 1, "?12389"},
                     {51, 10, "N"}, {61, 10, "N"}, {71, 15, "N"}, {86, 10, "N"}, {96, 8, "D"}, {104, 15, "A"},
                     {119, 1, "N"}, {140, 1, "N"}, {148, 8, "D"}, {156, 7, "N"}}},
        {"B110", {{5, 9, "N"}, {14, 9, "N"}, {278, 15, "A"}, {293, 15, "A"}, {308, 15, "A"}, {323, 4, "N"},
                     {327, 9, "N"}}},
        {"B100", {{5, 9, "N"}, {14, 9, "N"}, {23, 10, "L"}, {33, 5, "N"}, {38, 8, "N"}, {81, 3, "N"},
                     {104, 3, "N"}, {157, 8, "D"}, {165, 8, "D"}, {203, 1, "?12"}, {204, 3, "= !!"},
                     {207, 15, "A"}, {222, 15, "A"}, {237, 12, "A"}, {276, 8, "D"}}},
        {"Z900", {{5, 9, "N"}, {14, 9, "N"}, {23, 15, "N"}, {38, 8, "=&OF1.31&"}, {46, 15, "N"}}},
        {"A000", {{10, 15, "N"}, {25, 9, "N"}, {34, 15, "N"}, {49, 8, "=&OF1.31&"}, {57, 8, "N"}, {105, 9, "N"},
                     {134, 1, "=2"}, {185, 2, "=11"}, {363, 4, "N"}, {367, 8, "D"}, {375, 8, "D"}, {383, 8, "D"},
                     {391, 4, "T"}, {395, 1, "?02"}, {396, 1, "=1"}}},
    };
    static const QList<FieldForm> none;
    const auto found = forms.find(type);
    return found == forms.end() ? none : *found;
}

// The field at a 1-based position.
inline QByteArray Field(const QByteArray& record, int pos, int len) { return record.mid(pos - 1, len); }

inline bool HasForm(const QByteArray& value, const char* form)
{
    const QString text = QString::fromLatin1(value);
    auto matches = [&](const char* pattern) {
        return QRegularExpression(QRegularExpression::anchoredPattern(QLatin1String(pattern))).match(text).hasMatch();
    };
    switch (form[0]) {
    case 'N': return matches("[0-9]+");
    case 'L': return matches(" *[0-9]+");
    case 'A': return matches("[+-][0-9]+");
    case 'T': return matches("([01][0-9]|2[0-3])[0-5][0-9]");
    case 'D': return text == QLatin1String("00000000") || matches("[0-9]{4}(0[1-9]|1[0-2])(0[1-9]|[12][0-9]|3[01])");
    case '=': return value == QByteArray(form + 1);
    case '?': return form[1] == '\0' || (value.size() == 1 && QByteArray(form + 1).contains(value[0]));
    }
    return false;
}

// Every record of a file, split at CR LF; the problems found in the file's
// framing and in each record's length and field forms.
struct ReadFile {
    QList<QByteArray> records;
    QStringList problems;

    QList<QByteArray> ofType(const QByteArray& type) const
    {
        QList<QByteArray> found;
        for (const QByteArray& record : records)
            if (record.startsWith(type))
                found << record;
        return found;
    }
};

inline void CheckRecord(const QByteArray& record, int index, QStringList& problems)
{
    const QByteArray type = record.left(4);
    const QString where = QStringLiteral("record %1 (%2)").arg(index + 1).arg(QString::fromLatin1(type));
    if (!RecordLengths().contains(type)) {
        problems << where + QStringLiteral(": unknown type");
        return;
    }
    if (record.size() != RecordLengths().value(type))
        problems << where + QStringLiteral(": %1 bytes").arg(record.size());
    for (const FieldForm& field : FieldForms(type))
        if (!HasForm(Field(record, field.pos, field.len), field.form))
            problems << where + QStringLiteral(": field at %1 is \"%2\"")
                                    .arg(field.pos)
                                    .arg(QString::fromLatin1(Field(record, field.pos, field.len)));
}

// BKMVDATA.TXT: A100 first, Z900 last without a line end, record numbers
// 1..N, Z900 counting N, one tax number and primary identifier throughout.
inline ReadFile ReadDataFile(const QByteArray& bytes)
{
    ReadFile file;
    if (bytes.endsWith("\r\n"))
        file.problems << QStringLiteral("line end after the last record");
    file.records = bytes.split('\n');
    for (qsizetype i = 0; i + 1 < file.records.size(); ++i) {
        if (!file.records[i].endsWith('\r'))
            file.problems << QStringLiteral("record %1 not ended by CR LF").arg(i + 1);
        file.records[i].chop(1);
    }
    for (qsizetype i = 0; i < file.records.size(); ++i) {
        CheckRecord(file.records[i], int(i), file.problems);
        if (Field(file.records[i], 5, 9).toInt() != i + 1)
            file.problems << QStringLiteral("record %1 numbered %2").arg(i + 1).arg(Field(file.records[i], 5, 9));
        if (Field(file.records[i], 14, 9) != Field(file.records[0], 14, 9))
            file.problems << QStringLiteral("record %1 has another tax number").arg(i + 1);
    }
    const QByteArray first = file.records.value(0), last = file.records.value(file.records.size() - 1);
    if (!first.startsWith("A100") || !last.startsWith("Z900"))
        file.problems << QStringLiteral("not framed by A100 and Z900");
    if (Field(last, 46, 15).toLongLong() != file.records.size())
        file.problems << QStringLiteral("Z900 counts %1 of %2").arg(Field(last, 46, 15)).arg(file.records.size());
    if (Field(first, 23, 15) != Field(last, 23, 15))
        file.problems << QStringLiteral("A100 and Z900 differ in the primary identifier");
    return file;
}

// INI.TXT against its data file: A000 with the data file's total, tax number
// and primary identifier, then one count line per type, equal to the data
// file's records of that type, the last one without a line end.
inline QStringList CheckIniFile(const QByteArray& bytes, const ReadFile& data)
{
    QStringList problems;
    if (bytes.endsWith("\r\n"))
        problems << QStringLiteral("INI: line end after the last line");
    QList<QByteArray> lines = bytes.split('\n');
    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
        lines[i].chop(1);
    const QList<QByteArray> types {"B100", "B110", "C100", "D110", "D120", "M100"};
    if (lines.size() != 1 + types.size())
        return problems << QStringLiteral("INI: %1 lines").arg(lines.size());
    CheckRecord(lines[0], 0, problems);
    const QByteArray a100 = data.records.value(0);
    if (Field(lines[0], 10, 15).toLongLong() != data.records.size())
        problems << QStringLiteral("INI: total %1").arg(Field(lines[0], 10, 15));
    if (Field(lines[0], 25, 9) != Field(a100, 14, 9) || Field(lines[0], 34, 15) != Field(a100, 23, 15))
        problems << QStringLiteral("INI: tax number or primary identifier differs from A100");
    for (qsizetype i = 0; i < types.size(); ++i) {
        const QByteArray& line = lines[i + 1];
        if (line.size() != 19 || !line.startsWith(types[i]) || !HasForm(line.mid(4), "N"))
            problems << QStringLiteral("INI: line \"%1\"").arg(QString::fromLatin1(line));
        else if (line.mid(4).toInt() != data.ofType(types[i]).size())
            problems << QStringLiteral("INI: %1 counts %2").arg(QString::fromLatin1(types[i])).arg(line.mid(4));
    }
    return problems;
}

} // namespace openformat
