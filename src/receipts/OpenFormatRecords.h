// What the open-format writer is given: the header of one export and the
// receipts, accounts and journal movements that become its records. Texts are
// given whole; the writer cuts and pads them to their fields.
#pragma once

#include "calendar/CalendarDate.h"
#include "core/Money.h"

#include <QList>
#include <QString>

struct OpenFormatHeader {
    QString businessTaxNumber;
    QString softwareRegistrationNumber;
    QString softwareName;
    QString softwareVersion;
    QString softwareMakerTaxNumber;
    QString softwareMakerName;
    QString outputFolder; // ends with a separator
    QString businessName;
    QString businessStreet;
    QString houseNumber;
    QString city;
    QString zip;
    int taxYear = 0;
    CivilDate rangeStart;
    CivilDate rangeEnd;
    CivilDate processDate;
    int processHour = 0;
    int processMinute = 0;
    bool hebrew = false;
    QString currency = QStringLiteral("ILS");
};

struct OpenFormatPaymentLine {
    int paymentMethod = 1; // 1 cash, 2 cheque, 3 credit card, 8 standing order, 9 other
    QString bankNumber;
    QString branchNumber;
    QString accountNumber;
    QString chequeNumber;
    CivilDate dueDate; // year 0: none
    Money amount;
    int cardCompanyCode = 0;
    QString cardName;
    int creditTransactionType = 0;
};

struct OpenFormatDocument {
    qint64 linkNumber = 0;
    QString documentNumber;
    CivilDate date;
    int hour = 0;
    int minute = 0;
    qint64 customerKey = 0;
    QString customerName;
    QString phone;
    QString identityNumber;
    QString street;
    QString houseNumber;
    QString city;
    QString zip;
    QString country;
    Money amount;
    bool cancelled = false;
    bool donation = false;
    QList<OpenFormatPaymentLine> lines;
};

struct OpenFormatAccount {
    QString key; // "DEFAULT" or "ID<id>"
    QString name;
    Money openingBalance;
    Money totalDebit;
    Money totalCredit;
    QString trialBalanceCode;
    QString trialBalanceDescription;
};

enum class OpenFormatMovementKind { Payment = 0, Expense = 1, Transfer = 2 };

struct OpenFormatMovement {
    qint64 transactionNumber = 0;
    int lineNumber = 1;
    int kind = 0; // an OpenFormatMovementKind; anything else is written as unknown
    QString reference;
    QString details;
    CivilDate date;
    CivilDate valueDate;
    QString accountKey;
    QString counterAccountKey;
    Money amount; // below zero for money going out
};
