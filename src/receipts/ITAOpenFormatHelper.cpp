/*
 * Builds fixed-width text records one at a time and appends them to the data file, then writes a
 * separate summary from the totals gathered on the way. Each Write method lays out its fields in
 * order and hands the finished line to writeRecord, which checks its length, encodes it, writes it
 * and advances the counters. The header has to be filled first, then BeginDataFile, the records,
 * EndDataFile and WriteIniFile follow in that order, since numbering and totals come from what was
 * already written. The first failure in the data file drops it, and later record writes then
 * return false.
 */
#include "receipts/ITAOpenFormatHelper.h"

#include "core/UserFile.h"
#include "receipts/OpenFormatFields.h"

#include <QRandomGenerator>

#include <algorithm>

namespace {

const QString FormatVersion = QStringLiteral("&OF1.31&");
const QString LineEnd = QStringLiteral("\r\n");

// Exact length of each record in characters, without its line end. A change to any field width
// must be matched here, or that record is refused. A100, for example, is 4 + 9 + 9 + 15 + 8 + 50 =
// 95.
constexpr int A100Length = 95;
constexpr int C100Length = 444;
constexpr int D120Length = 222;
constexpr int B110Length = 376;
constexpr int B100Length = 317;
constexpr int Z900Length = 110;
constexpr int A000Length = 466;
constexpr int CountLineLength = 19;

QString movementKindName(int kind)
{
    switch (OpenFormatMovementKind(kind)) {
    case OpenFormatMovementKind::Payment: return QStringLiteral("CREDIT");
    case OpenFormatMovementKind::Expense: return QStringLiteral("EXPENSE");
    case OpenFormatMovementKind::Transfer: return QStringLiteral("TRANSFER");
    }
    // The switch has no default, so a stored kind outside the enumerators ends up here instead of
    // failing the export.
    return QStringLiteral("UNKNOWN");
}

// The C100 and its D120 lines both take their type from here, so they agree within one document.
int documentType(const OpenFormatDocument& document) { return document.donation ? 405 : 400; }

} // namespace

// The position of a type in this list is its slot in counts_, so the list and the array must keep
// the same size of eight.
const QStringList& ITAOpenFormatHelper::RecordTypes()
{
    static const QStringList types {QStringLiteral("A100"), QStringLiteral("B100"), QStringLiteral("B110"),
        QStringLiteral("C100"), QStringLiteral("D110"), QStringLiteral("D120"), QStringLiteral("M100"),
        QStringLiteral("Z900")};
    return types;
}

ITAOpenFormatHelper::ITAOpenFormatHelper()
{
    // Fifteen random digits, kept as text because the first ones may be zeros. A100, Z900 and A000
    // all carry this same value, which ties the two files of one run together.
    QRandomGenerator* random = QRandomGenerator::system();
    for (int i = 0; i < 15; ++i)
        primaryIdentifier_ += QChar(u'0' + random->bounded(10));
}

ITAOpenFormatHelper::~ITAOpenFormatHelper() = default;

// The name is appended with no separator, so outputFolder must end with one: "out/" gives
// "out/BKMVDATA.TXT", while "out" would give "outBKMVDATA.TXT".
QString ITAOpenFormatHelper::dataPath() const { return header.outputFolder + QStringLiteral("BKMVDATA.TXT"); }

QString ITAOpenFormatHelper::iniPath() const { return header.outputFolder + QStringLiteral("INI.TXT"); }

int ITAOpenFormatHelper::count(const QString& recordType) const
{
    const qsizetype index = RecordTypes().indexOf(recordType);
    // An unknown type counts as zero rather than reading outside the array.
    return index < 0 ? 0 : counts_[index];
}

bool ITAOpenFormatHelper::BeginDataFile()
{
    dataFile_ = std::make_unique<UserFile>(dataPath());
    if (!dataFile_->open(QIODevice::WriteOnly)) {
        error_ = {Failure::CannotCreate, dataPath(), QString()};
        dataFile_.reset();
        return false;
    }
    OpenFormatLine line;
    // next() is only a preview of the number; writeRecord advances it once the record is written.
    // A100 therefore gets 1, and a refused record uses up no number.
    line.literal(QStringLiteral("A100")).n(next(), 9).z(header.businessTaxNumber, 9).z(primaryIdentifier_, 15);
    line.literal(FormatVersion).blank(50);
    return writeRecord(QStringLiteral("A100"), line.text(), A100Length, QString());
}

bool ITAOpenFormatHelper::WriteC100(const OpenFormatDocument& document)
{
    const QString what = document.documentNumber;
    OpenFormatLine c100;
    c100.literal(QStringLiteral("C100")).n(next(), 9).z(header.businessTaxNumber, 9).n(documentType(document), 3);
    c100.s(document.documentNumber, 20).date(document.date).time(document.hour, document.minute);
    c100.s(document.customerName, 50).s(document.street, 50).s(document.houseNumber, 10).s(document.city, 30);
    c100.s(document.zip, 8).s(document.country, 30).literal(QStringLiteral("!!")).s(document.phone, 15);
    c100.s(document.identityNumber, 9).date(document.date).blank(15).literal(QStringLiteral("!!!"));
    c100.amount(document.amount, 15).amount(Money(), 15).amount(document.amount, 15).amount(Money(), 15);
    c100.amount(document.amount, 15).amount(Money(), 12).l(document.customerKey, 15).blank(10);
    c100.literal(document.cancelled ? QStringLiteral("1") : QStringLiteral(" ")).date(document.date);
    c100.blank(7).blank(9).n(document.linkNumber, 7).blank(13);
    if (!writeRecord(QStringLiteral("C100"), c100.text(), C100Length, what))
        return false;

    int lineNumber = 0;
    // Payment lines are numbered from 1 within each document, while next() goes on through the
    // whole file. The link number is written in the C100 and in each D120, joining the lines to
    // their document.
    for (const OpenFormatPaymentLine& payment : document.lines) {
        // Card company, card name and transaction type are filled for method 3 alone; other
        // methods get zeros and an empty name, whatever the payment line holds.
        const bool card = payment.paymentMethod == 3;
        OpenFormatLine d120;
        d120.literal(QStringLiteral("D120")).n(next(), 9).z(header.businessTaxNumber, 9).n(documentType(document), 3);
        d120.l(document.linkNumber, 20).n(++lineNumber, 4).n(payment.paymentMethod, 1);
        d120.d(payment.bankNumber, 10).d(payment.branchNumber, 10).d(payment.accountNumber, 15);
        d120.d(payment.chequeNumber, 10);
        // A year of 0 marks a payment without a due date, and eight zeros keep the field at its
        // full width.
        if (payment.dueDate.year == 0)
            d120.literal(QString(8, u'0'));
        else
            d120.date(payment.dueDate);
        d120.amount(payment.amount, 15).n(card ? payment.cardCompanyCode : 0, 1);
        d120.s(card ? payment.cardName : QString(), 20).n(card ? payment.creditTransactionType : 0, 1);
        d120.blank(7).date(document.date).n(document.linkNumber, 7).blank(60);
        if (!writeRecord(QStringLiteral("D120"), d120.text(), D120Length, what))
            return false;
    }
    return true;
}

bool ITAOpenFormatHelper::WriteB110(const OpenFormatAccount& account)
{
    OpenFormatLine line;
    line.literal(QStringLiteral("B110")).n(next(), 9).z(header.businessTaxNumber, 9).s(account.key, 15);
    line.s(account.name, 50).se(account.trialBalanceCode, 15).se(account.trialBalanceDescription, 30);
    line.blank(50).blank(10).blank(30).blank(8).blank(30).blank(2).blank(15);
    line.amount(account.openingBalance, 15).amount(account.totalDebit, 15).amount(account.totalCredit, 15);
    line.n(0, 4).n(0, 9).blank(7).blank(15).blank(3).blank(16);
    return writeRecord(QStringLiteral("B110"), line.text(), B110Length, account.key);
}

bool ITAOpenFormatHelper::WriteB100(const OpenFormatMovement& movement)
{
    const Money zero;
    OpenFormatLine line;
    line.literal(QStringLiteral("B100")).n(next(), 9).z(header.businessTaxNumber, 9);
    line.l(movement.transactionNumber, 10).n(movement.lineNumber, 5).n(0, 8).s(movementKindName(movement.kind), 15);
    line.s(movement.reference, 20).n(0, 3).blank(20).n(0, 3).s(movement.details, 50);
    line.date(movement.date).date(movement.valueDate).s(movement.accountKey, 15).s(movement.counterAccountKey, 15);
    // The sign moves into a code of its own and the amount is written without it: -250 becomes "1"
    // with 250, 250 becomes "2" with 250. A zero amount takes "2".
    line.literal(movement.amount < zero ? QStringLiteral("1") : QStringLiteral("2")).literal(QStringLiteral(" !!"));
    line.amount(movement.amount < zero ? -movement.amount : movement.amount, 15).amount(zero, 15).amount(zero, 12);
    line.blank(10).blank(10).blank(7).date(movement.date).blank(9).blank(25);
    return writeRecord(QStringLiteral("B100"), line.text(), B100Length, QString::number(movement.transactionNumber));
}

bool ITAOpenFormatHelper::EndDataFile()
{
    OpenFormatLine line;
    line.literal(QStringLiteral("Z900")).n(next(), 9).z(header.businessTaxNumber, 9).z(primaryIdentifier_, 15);
    // The second next() gives the total, this record included: after 9 records, Z900 is number 10
    // and states 10. This holds only because Z900 is the last record.
    line.literal(FormatVersion).n(next(), 15).blank(50);
    if (!writeRecord(QStringLiteral("Z900"), line.text(), Z900Length, QString()))
        return false;
    const bool committed = dataFile_->commit();
    dataFile_.reset();
    if (!committed)
        error_ = {Failure::CannotWrite, dataPath(), QString()};
    return committed;
}

bool ITAOpenFormatHelper::WriteIniFile()
{
    OpenFormatLine a000;
    // The total is read after Z900 has been counted, so EndDataFile must come first; otherwise
    // A000 would state one record too few.
    a000.literal(QStringLiteral("A000")).blank(5).n(recordNumber_, 15).z(header.businessTaxNumber, 9);
    a000.z(primaryIdentifier_, 15).literal(FormatVersion).z(header.softwareRegistrationNumber, 8);
    a000.s(header.softwareName, 20).s(header.softwareVersion, 20).z(header.softwareMakerTaxNumber, 9);
    a000.s(header.softwareMakerName, 20).literal(QStringLiteral("2")).s(header.outputFolder, 50);
    a000.literal(QStringLiteral("11")).s(header.softwareMakerTaxNumber, 9).blank(9).blank(10);
    a000.s(header.businessName, 50).s(header.businessStreet, 50).s(header.houseNumber, 10).s(header.city, 30);
    // A year above 9999 would need more than the four digits of its field.
    a000.s(header.zip, 8).n(std::min(header.taxYear, 9999), 4).date(header.rangeStart).date(header.rangeEnd);
    a000.date(header.processDate).time(header.processHour, header.processMinute);
    a000.literal(header.hebrew ? QStringLiteral("0") : QStringLiteral("2")).literal(QStringLiteral("1"));
    a000.s(QStringLiteral("zip"), 20).s(header.currency, 3).n(0, 1).blank(46);
    if (a000.text().size() != A000Length) {
        error_ = {Failure::ValueTooLong, iniPath(), QStringLiteral("A000")};
        return false;
    }

    QString text = a000.text();
    const QStringList listed {QStringLiteral("B100"), QStringLiteral("B110"), QStringLiteral("C100"),
        QStringLiteral("D110"), QStringLiteral("D120"), QStringLiteral("M100")};
    // Types never written still get a line, with a count of 0. The line end goes before each count
    // line, so the file has none at its end: 466 + 6 * (2 + 19) = 592 characters.
    for (const QString& type : listed) {
        OpenFormatLine countLine;
        countLine.literal(type).n(count(type), 15);
        if (countLine.text().size() != CountLineLength) {
            error_ = {Failure::ValueTooLong, iniPath(), type};
            return false;
        }
        text += LineEnd + countLine.text();
    }

    UserFile file(iniPath());
    if (!file.open(QIODevice::WriteOnly)) {
        error_ = {Failure::CannotCreate, iniPath(), QString()};
        return false;
    }
    // The bytes written are compared with the number of characters, so the encoding has to yield
    // one byte for each character.
    if (file.write(EncodeOpenFormatText(text)) != text.size() || !file.commit()) {
        error_ = {Failure::CannotWrite, iniPath(), QString()};
        return false;
    }
    return true;
}

bool ITAOpenFormatHelper::writeRecord(const QString& type, const QString& line, int length, const QString& what)
{
    // error() is left untouched here, so the reason for the first failure survives later calls.
    if (!dataFile_)
        return false; // the run has already failed, or not begun
    if (line.size() != length) {
        error_ = {Failure::ValueTooLong, dataPath(), what.isEmpty() ? type : type + u' ' + what};
        dataFile_.reset(); // dropped unfinished: nothing takes the file's name
        return false;
    }
    // Z900 closes the file, so no line end follows it.
    const QString record = type == QLatin1String("Z900") ? line : line + LineEnd;
    const QByteArray bytes = EncodeOpenFormatText(record);
    if (dataFile_->write(bytes) != bytes.size()) {
        error_ = {Failure::CannotWrite, dataPath(), QString()};
        dataFile_.reset();
        return false;
    }
    // Both counters move only after a full write. The type must be in RecordTypes(), since its
    // index is used here unchecked.
    ++recordNumber_;
    ++counts_[RecordTypes().indexOf(type)];
    return true;
}
