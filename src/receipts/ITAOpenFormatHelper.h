// Writes one open-format export: the data file "BKMVDATA.TXT" (A100, each
// receipt's C100 with its D120 lines, B110 accounts, B100 movements, Z900)
// and the summary file "INI.TXT", into the header's output folder. One writer
// serves one export run; a new run takes a new writer, and so a new primary
// identifier and fresh counts.
//
// Both files are written through a temporary name and take their own only
// when whole, so a failed run leaves no part of a file behind. An operation
// that fails returns false and says why in error(); the run must stop there.
#pragma once

#include "receipts/OpenFormatRecords.h"

#include <QString>
#include <QStringList>

#include <memory>

class UserFile;

class ITAOpenFormatHelper {
public:
    enum class Failure { None, CannotCreate, CannotWrite, ValueTooLong };
    struct Error {
        Failure failure = Failure::None;
        QString file;   // the path of the file that failed
        QString record; // for ValueTooLong: the record's code and what it was written for ("C100 17")
    };

    ITAOpenFormatHelper();
    virtual ~ITAOpenFormatHelper();
    ITAOpenFormatHelper(const ITAOpenFormatHelper&) = delete;
    ITAOpenFormatHelper& operator=(const ITAOpenFormatHelper&) = delete;

    OpenFormatHeader header;

    const QString& primaryIdentifier() const { return primaryIdentifier_; }
    QString dataPath() const;
    QString iniPath() const;
    const Error& error() const { return error_; }

    // Creates the data file in the header's output folder and writes A100.
    bool BeginDataFile();
    // C100, then one D120 per payment line.
    bool WriteC100(const OpenFormatDocument& document);
    bool WriteB110(const OpenFormatAccount& account);
    bool WriteB100(const OpenFormatMovement& movement);
    // Writes Z900 and gives the data file its name.
    bool EndDataFile();
    // A000 and the count of each record type.
    bool WriteIniFile();

    int recordCount() const { return recordNumber_; }
    // Records of one type written so far ("A100", "B100", "B110", "C100",
    // "D110", "D120", "M100", "Z900"); D110 and M100 are never written.
    int count(const QString& recordType) const;

    static const QStringList& RecordTypes();

private:
    bool writeRecord(const QString& type, const QString& line, int length, const QString& what);
    int next() const { return recordNumber_ + 1; }

    QString primaryIdentifier_;
    int recordNumber_ = 0;
    int counts_[8] = {};
    std::unique_ptr<UserFile> dataFile_;
    Error error_;
};
