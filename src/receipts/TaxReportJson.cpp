// The JSON of the tax authority's API: the report body we send and the
// replies we read. A reply of an unexpected shape never throws: it is read
// as a failure (or as an entry without the missing parts).
#include "receipts/IsraelTaxDonationsApiHelper.h"

#include <nlohmann/json.hpp>

using json = nlohmann::json;

namespace {

// Converts where the two libraries meet: nlohmann's strings hold UTF-8, a QString holds UTF-16.
std::string utf8(const QString& text) { return text.toStdString(); }

QString fromUtf8(const json& value)
{
    // The type is tested first because get<std::string>() throws on a number, null or object;
    // those give a null QString instead.
    return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString();
}

json donationJson(const TaxDonationReceipt& r)
{
    json d = json::object();
    // The keys assigned directly are sent even when blank or 0, while those passed through `text`
    // are left out when empty rather than sent as "".
    d["Charity_association_number"] = r.Charity_association_number;
    d["Donation_ID"] = utf8(r.Donation_ID);
    d["Receipt_number"] = utf8(r.Receipt_number);
    d["Donor_identity"] = r.Donor_identity;
    const auto text = [&d](const char* key, const QString& value) {
        if (!value.isEmpty())
            d[key] = utf8(value);
    };
    text("Donor_name", r.Donor_name);
    text("Passport_number", r.Passport_number);
    text("Standard_country_code", r.Standard_country_code);
    text("Receipt_date", r.Receipt_date);
    text("Receipt_issuance_date", r.Receipt_issuance_date);
    d["Amount_in_NIS"] = r.Amount_in_NIS;
    text("Foreign_currency_code", r.Foreign_currency_code);
    // An amount of 0 drops the key, as an empty currency code drops its own.
    if (r.Amount_in_Foreign_Exchange != 0)
        d["Amount_in_Foreign_Exchange"] = r.Amount_in_Foreign_Exchange;
    d["Document_type"] = r.Document_type;
    text("Base_document_number", r.Base_document_number);
    d["Payment_method"] = r.Payment_method;
    // Method 3 alone carries the transaction type; for another method the key is absent, whatever
    // the field holds.
    if (r.Payment_method == 3)
        d["Credit_transaction_type"] = r.Credit_transaction_type;
    text("Last_4_credit_card_digits", r.Last_4_credit_card_digits);
    d["Accounting_software_number"] = r.Accounting_software_number;
    return d;
}

// A cheque payment sends every cheque field, even an empty one.
json checkJson(const TaxDonationCheck& c, bool cheque)
{
    json j = json::object();
    // These three numbers are left out at 0 for every payment method; `cheque` forces just the
    // number, date and amount further down. A non-cheque row with nothing but an amount of 150
    // therefore becomes an object holding Check_amount alone.
    if (c.Bank_number > 0)
        j["Bank_number"] = c.Bank_number;
    if (c.Bank_branch_number > 0)
        j["Bank_branch_number"] = c.Bank_branch_number;
    if (c.Bank_account_number > 0)
        j["Bank_account_number"] = c.Bank_account_number;
    if (c.Check_number > 0 || cheque)
        j["Check_number"] = c.Check_number;
    if (!c.Check_date.isEmpty() || cheque)
        j["Check_date"] = utf8(c.Check_date);
    if (c.Check_amount > 0 || cheque)
        j["Check_amount"] = c.Check_amount;
    return j;
}

json donationEntry(const TaxDonationReceipt& r)
{
    // Created as an array so that a receipt without rows sends []; a default json value would be
    // written as null.
    json checks = json::array();
    for (const TaxDonationCheck& c : r.Checks)
        checks.push_back(checkJson(c, r.Payment_method == 2));
    return json {{"Donation", donationJson(r)}, {"Checks", checks}};
}

// True for signed and unsigned whole numbers; 3600.0 and "3600" both fail, so ParseTokenReply
// refuses them as lifetimes.
bool isInteger(const json& value) { return value.is_number_integer(); }

// Takes the number in whichever JSON form it arrives: 12345, 12345.0 and "12345" all give 12345. A
// fraction is cut off, and text that is not a whole number, such as "12a", gives 0, as do null,
// objects and arrays.
qint32 confirmationNumber(const json& value)
{
    if (value.is_number_integer())
        return value.get<qint32>();
    if (value.is_number_float())
        return qint32(value.get<double>());
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>()).toInt();
    return 0;
}

// Looks a key up without throwing: null when the value is no object (a failed parse included) or
// lacks the key. The pointer leads into `object`, so the parsed reply must outlive it.
const json* member(const json& object, const char* key)
{
    if (!object.is_object())
        return nullptr;
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

} // namespace

QByteArray IsraelTaxDonationsApiHelper::BuildMultiReportBody(const QList<TaxDonationReceipt>& receipts)
{
    json donations = json::array();
    for (const TaxDonationReceipt& r : receipts)
        donations.push_back(donationEntry(r));
    // The total is the count of entries, not a sum of money: three entries send 3 whatever their
    // amounts. The association number is read from the first entry and stands for the whole list,
    // so entries of different associations must not be mixed in one call.
    const json body {{"Total_amount_donations", receipts.size()},
        {"Charity_association_number", receipts.isEmpty() ? 0 : receipts.first().Charity_association_number},
        {"Donations", donations}};
    // Compact output without indentation. The replace handler puts U+FFFD in place of invalid
    // UTF-8, where the default handler would throw.
    return QByteArray::fromStdString(body.dump(-1, ' ', false, json::error_handler_t::replace));
}

// Success is all or nothing: both tokens must be strings and both lifetimes integers, otherwise
// the result carries the HTTP status without any of the values.
IsraelTaxDonationsApiHelper::OAuthAccessTokenResponseData IsraelTaxDonationsApiHelper::ParseTokenReply(
    bool ok, int status, const QString& body)
{
    OAuthAccessTokenResponseData data;
    data.httpStatus = status;
    if (!ok)
        return data;
    // With exceptions turned off, a body that is not JSON yields a discarded value, for which each
    // `member` call below returns null.
    const json reply = json::parse(body.toStdString(), nullptr, false);
    const json* access = member(reply, "access_token");
    const json* refresh = member(reply, "refresh_token");
    const json* expires = member(reply, "expires_in");
    const json* refreshExpires = member(reply, "refresh_token_expires_in");
    if (!access || !access->is_string() || !refresh || !refresh->is_string() || !expires || !isInteger(*expires)
        || !refreshExpires || !isInteger(*refreshExpires))
        return data;
    data.success = true;
    data.access_token = fromUtf8(*access);
    data.refresh_token = fromUtf8(*refresh);
    data.expires_in = expires->get<qint32>();
    data.refresh_token_expires_in = refreshExpires->get<qint32>();
    return data;
}

// Files one result per reported entry under its Donation_ID, which is how the caller matches
// replies to what it sent. `ok` describes the request as a whole; an entry's own outcome is in its
// result.
IsraelTaxDonationsApiHelper::MultiDonationReportResponseData IsraelTaxDonationsApiHelper::ParseMultiReportReply(
    bool ok, int status, const QString& body)
{
    MultiDonationReportResponseData data;
    data.httpStatus = status;
    data.ok = ok;
    // This refusal must be handled before the `!ok` return, which would drop the ID of the
    // donation already known to the authority. If the reply does not hold that ID as a string,
    // control falls through to the general handling.
    if (status == 400 && body.contains(QStringLiteral("Donation exists"))) {
        const json reply = json::parse(body.toStdString(), nullptr, false);
        const json* message = member(reply, "Message");
        const json* value = message ? member(*message, "value") : nullptr;
        if (value && value->is_string()) {
            // The result names the existing donation but is not marked successful and gets no
            // confirmation number.
            DonationReportResult result;
            result.httpStatus = 400;
            result.donationId = fromUtf8(*value);
            const json* text = member(*message, "message");
            result.message = text ? fromUtf8(*text) : QString();
            data.results[result.donationId] = result;
            return data;
        }
    }
    if (!ok)
        return data;
    const json reply = json::parse(body.toStdString(), nullptr, false);
    if (!reply.is_object()) {
        data.ok = false; // a success status with a body we cannot read confirms nothing
        return data;
    }
    const json* message = member(reply, "Message");
    // When "Message" is absent both lists are skipped, leaving `ok` as passed in and no results.
    const json* successes = message ? member(*message, "success") : nullptr;
    if (successes && successes->is_array()) {
        for (const json& entry : *successes) {
            DonationReportResult result;
            result.httpStatus = status;
            result.success = true;
            const json* id = member(entry, "Donation_ID");
            result.donationId = id ? fromUtf8(*id) : QString();
            const json* number = member(entry, "Confirmation_number");
            result.confirmationNumber = number ? confirmationNumber(*number) : 0;
            data.results[result.donationId] = result;
        }
    }
    // Errors are read after successes, so an ID found in both lists ends up with the error result.
    const json* errors = message ? member(*message, "errors") : nullptr;
    if (errors && errors->is_array()) {
        for (const json& entry : *errors) {
            DonationReportResult result;
            result.httpStatus = status;
            const json* id = member(entry, "Donation_ID");
            result.donationId = id ? fromUtf8(*id) : QString();
            const json* details = member(entry, "Message");
            const json* list = details ? member(*details, "errors") : nullptr;
            // The first error of the list is the one kept; a code that is not an integer becomes
            // 0, and its text is still read.
            if (list && list->is_array() && !list->empty()) {
                const json* code = member(list->front(), "msg_code");
                const json* text = member(list->front(), "msg");
                result.messageCode = code && code->is_number_integer() ? code->get<qint32>() : 0;
                result.message = text ? fromUtf8(*text) : QString();
            }
            data.results[result.donationId] = result;
        }
    }
    return data;
}
