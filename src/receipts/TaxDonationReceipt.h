// One donation entry of a report to the tax authority, with its payment
// lines. The members carry the names of the report's JSON keys.
#pragma once

#include <QList>
#include <QString>

struct TaxDonationCheck {
    qint32 Bank_number = 0;
    qint32 Bank_branch_number = 0;
    qint32 Bank_account_number = 0;
    qint32 Check_number = 0;
    QString Check_date;
    double Check_amount = 0;

    bool operator==(const TaxDonationCheck&) const = default;
};

struct TaxDonationReceipt {
    qint64 receiptId = 0; // not sent
    qint64 Charity_association_number = 0;
    QString Donation_ID;
    QString Receipt_number;
    qint64 Donor_identity = 0;
    QString Donor_name;
    QString Passport_number;
    QString Standard_country_code;
    QString Receipt_date;
    QString Receipt_issuance_date;
    double Amount_in_NIS = 0;
    QString Foreign_currency_code;
    double Amount_in_Foreign_Exchange = 0;
    qint32 Document_type = 405;
    QString Base_document_number;
    qint32 Payment_method = 1;
    qint32 Credit_transaction_type = 0;
    QString Last_4_credit_card_digits;
    qint64 Accounting_software_number = 0;
    QList<TaxDonationCheck> Checks;

    bool operator==(const TaxDonationReceipt&) const = default;
};
