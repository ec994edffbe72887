/*
 * Moves the preferences between the object and the settings XML, converting what older files hold
 * on the way in and keeping secrets out on the way out. On reading, retired keys and a clear mail
 * password are put aside in m_older, and ConvertOlderKeys applies them once the current fields are
 * in place. Elements that neither the field list nor SetOlderKey recognises are kept as text, and
 * WriteToXml appends them again. On writing, GetValue hands the mail password to the secret store
 * and gives out empty text instead.
 */
#include "Velmo2Settings.h"

#include "core/IdlePassword.h"
#include "core/XmlDocument.h"
#include "core/XmlElement.h"
#include "core/XmlNumbers.h"

#include <algorithm>

const QString Velmo2Settings::EmailPasswordSecret = QStringLiteral("EmailAccPwd");

// Left of the two colons the name means the helper from core/IdlePassword.h, since C++ looks only
// for types and namespaces there; on its own it is the member.
void Velmo2Settings::SetIdlePassword(const QString& password) { IdlePassword = IdlePassword::Hash(password); }

bool Velmo2Settings::CheckIdlePassword(const QString& typed) const { return IdlePassword::Check(IdlePassword, typed); }

qint32 Velmo2Settings::IdleLockSeconds() const
{
    // Zero and negative times mean no lock and must be caught before the clamp, which would raise
    // them to 60. Of the others, 5 gives 60, 600 stays 600 and 100000 gives 86400.
    if (IdleTimeOut <= 0)
        return 0;
    return std::clamp(IdleTimeOut, ShortestIdleSeconds, LongestIdleSeconds);
}

SecretStore::Status Velmo2Settings::StoreSecrets()
{
    // Both are tried before either status is looked at, so a failure with the mail password does
    // not keep the tax tokens from being stored. If both fail, the mail password's status is the
    // one returned.
    const SecretStore::Status email = m_secrets.Persist(EmailPasswordSecret, EmailAccPwd);
    const SecretStore::Status tax = IsraelTaxSettings.StoreTokens();
    return email != SecretStore::Status::Ok ? email : tax;
}

void Velmo2Settings::ReadFromXml(const XmlElement& root)
{
    // The object may have been read into before. Without the reset, marks and a password left from
    // that reading would be applied to this one.
    m_older.packedTimesRead = false;
    m_older.omitCandlesRead = false;
    m_older.clearEmailPassword.clear();
    XmlRecord::ReadFromXml(root);
    // The older keys are read but never written, so they are not in the field list.
    const XmlFieldList& fields = *GetFieldList();
    // Starting empty keeps a second reading from collecting the same unknown elements twice.
    m_unknownKeys.clear();
    for (int i = 0; i < root.ChildCount(); ++i) {
        const XmlElement& element = *root.Child(i);
        const QString text = element.TextCount() ? element.TextAsString(0) : QString();
        // A retired key is used up here: it does not reach m_unknownKeys, so the next save leaves
        // it out and its converted value goes out under the current keys.
        if (SetOlderKey(element.Name(), text))
            continue;
        // A clear password of an older file is converted, never kept as it stands.
        const bool known = element.Name() == u"EmailAccPwd"
            || std::any_of(
                fields.begin(), fields.end(), [&](const XmlFieldInfo& field) { return field.key == element.Name(); });
        if (!known) {
            // Kept as text because root belongs to the caller; WriteToXml builds a fresh element
            // from it at each save.
            QByteArray stored;
            element.Export(&stored, 0);
            m_unknownKeys << stored;
        }
    }
    // Has to come last: values read from the current keys would otherwise overwrite the converted
    // ones.
    ConvertOlderKeys();
}

bool Velmo2Settings::WriteToXml(XmlDocument& document)
{
    // The base class goes first, so that the known keys come before the kept ones.
    const bool written = XmlRecord::WriteToXml(document);
    for (const QByteArray& stored : m_unknownKeys) {
        XmlDocument kept;
        kept.Parse(stored);
        // TakeRoot hands over ownership, so the element outlives the temporary document and then
        // belongs to the new root. A text that yields no root is passed over.
        if (std::unique_ptr<XmlElement> element = kept.TakeRoot())
            document.Root()->AddChild(std::move(element));
    }
    return written;
}

void Velmo2Settings::ConvertOlderKeys()
{
    TimesOfDaySettings& times = Vek.timesOfDaySettings;
    // One of the four packed keys is enough to rebuild the whole structure. This must precede the
    // candle switch below, whose two flags the assignment would otherwise overwrite.
    if (m_older.packedTimesRead) {
        times = UnpackTimesOfDaySettings(
            quint32(m_older.timesFlags), quint8(m_older.timesBOD), quint8(m_older.timesMile), quint8(m_older.timesTT));
    }
    if (m_older.omitCandlesRead) {
        // The older key says what to leave out, the current flags what to show, so the meaning is
        // turned round: omit 1 gives 0 for both flags, omit 0 gives 1.
        const qint32 shown = m_older.omitCandles ? 0 : 1;
        times.flagCandleLighting = shown;
        times.flagMotzash = shown;
    }
    // A program password of an older file is still clear text: keep only its hash.
    if (!IdlePassword.isEmpty() && !IdlePassword::IsHash(IdlePassword))
        IdlePassword = IdlePassword::Hash(IdlePassword);
    // SetValue does not put the file's password into the member, so it is filled here at every
    // reading: with the clear text of an older file if there is one, else with what the store
    // returns.
    EmailAccPwd = m_secrets.Restore(EmailPasswordSecret, m_older.clearEmailPassword);
}

// Puts the value of a retired key aside in m_older; true tells the caller that the key is dealt
// with. Both SetValue and the loop in ReadFromXml come here, so taking a key twice must leave the
// same result as taking it once.
bool Velmo2Settings::SetOlderKey(const QString& key, const XmlValue& value)
{
    const auto* text = std::get_if<QString>(&value);
    const QByteArray utf8 = text ? text->toUtf8() : QByteArray();
    const qint32 number = qint32(ParseXmlInteger(utf8));
    if (key == u"Vek.iTimesBOD")
        m_older.timesBOD = number;
    else if (key == u"Vek.iTimesFlags")
        m_older.timesFlags = number;
    else if (key == u"Vek.iTimesMile")
        m_older.timesMile = number;
    else if (key == u"Vek.iTimesTT")
        m_older.timesTT = number;
    else if (key == u"Vek.timesOfDaySettings.flagOmitCandlesAndMotzash") {
        // The comparison is exact: True gives 1, while true, 1 or an empty text gives 0, which
        // later turns both flags on.
        m_older.omitCandles = utf8 == "True" ? 1 : 0;
        m_older.omitCandlesRead = true;
        // Returns here because the end of the method would mark the packed times as read, and
        // ConvertOlderKeys would then rebuild the times from numbers the file does not hold.
        return true;
    } else {
        return false;
    }
    // Only the four packed keys get this far.
    m_older.packedTimesRead = true;
    return true;
}

const XmlFieldList* Velmo2Settings::GetFieldList() const
{
    // The retired keys are absent from this list, so ReadFromXml has to look for them by itself.
    static const XmlFieldList fields = FieldListOf(Velmo2Settings().Bindings());
    return &fields;
}

int Velmo2Settings::SetValue(const QString& key, int type, const XmlValue& value)
{
    if (SetOlderKey(key, value))
        return 0;
    if (key == u"EmailAccPwd") {
        const auto* text = std::get_if<QString>(&value);
        // Put aside instead of going into EmailAccPwd: Restore decides in ConvertOlderKeys whether
        // this text or the stored password is used.
        m_older.clearEmailPassword = text ? *text : QString();
        return 0;
    }
    return XmlRecord::SetValue(key, type, value);
}

int Velmo2Settings::GetValue(const QString& key, int type, XmlValue& out)
{
    if (key == u"EmailAccPwd") {
        // Saving thus stores the password as well. The status is not passed on; StoreSecrets is
        // the way to learn it. Persist returns early when the value is known to be stored, so
        // repeated saves do not write it again.
        m_secrets.Persist(EmailPasswordSecret, EmailAccPwd);
        out = QString();
        return 0;
    }
    // The member itself is changed, before the base class is asked for its value. The IsHash test
    // keeps a hash from being hashed again, after which the right password would no longer match.
    if (key == u"IdlePassword" && !IdlePassword.isEmpty() && !IdlePassword::IsHash(IdlePassword))
        IdlePassword = IdlePassword::Hash(IdlePassword); // set in clear by older code paths: never write it so
    const int result = XmlRecord::GetValue(key, type, out);
    if (result < 0)
        Normalise();
    return result;
}

void Velmo2Settings::Normalise()
{
    // A negative gift becomes its positive amount: -18.00 turns into 18.00.
    if (Gift_Amount < Money())
        Gift_Amount = -Gift_Amount;
    // Derived from iDaylightSaving, so a value set directly in bDaylightSaving is lost: 1 and 2
    // give 1, 0 and -1 give 0.
    Vek.bDaylightSaving = Vek.iDaylightSaving >= 1 ? 1 : 0;
    // The alignments kept are 0, 1 and 2; 3 or -1 falls back to 0.
    if (Letter_Signature_Align < 0 || Letter_Signature_Align > 2)
        Letter_Signature_Align = 0;
}

QString Velmo2Settings::GetTypeName() const { return QStringLiteral("Velmo2Settings"); }

// The pointers lead into this very object, so the result must not be used after the object is gone
// and does not serve a copy of it.
std::vector<XmlBinding> Velmo2Settings::Bindings()
{
    // The texts are the keys of saved files. If one were renamed, ReadFromXml would take the old
    // element for unknown: its value would be written back but no longer reach the member. The
    // type must suit the member, as with Gift_Amount, a Money bound as a double, and switches such
    // as Vek.bCalcHeights, 32-bit numbers bound as booleans.
    return {
        {XmlInt16, u"Language", &Language},
        {XmlString, u"LanguageFile", &LanguageFile},
        {XmlString, u"LanguageCode", &LanguageCode},
        {XmlInt32, u"Backup_Mode", &Backup_Mode},
        {XmlString, u"Backup_Last", &Backup_Last},
        {XmlString, u"Backup_Folder_Path", &Backup_Folder_Path},
        {XmlString, u"SynagogueName", &SynagogueName},
        {XmlInt32, u"IdleTimeOut", &IdleTimeOut},
        {XmlString, u"IdlePassword", &IdlePassword},
        {XmlBoolean, u"HideWomenFromLists", &HideWomenFromLists},
        {XmlInt32, u"ShortCivilDateFormat", &ShortCivilDateFormat},
        {XmlInt32, u"CurrencyType", &CurrencyType},
        {XmlBoolean, u"FeesRemind", &FeesRemind},
        {XmlDouble, u"Gift_Amount", &Gift_Amount},
        {XmlString, u"Gift_Comment", &Gift_Comment},
        {XmlBoolean, u"Index_Hebrew_Date", &Index_Hebrew_Date},
        {XmlBoolean, u"Index_ShowMale", &Index_ShowMale},
        {XmlBoolean, u"Index_ShowFemale", &Index_ShowFemale},
        {XmlBoolean, u"Index_ShowMarried", &Index_ShowMarried},
        {XmlBoolean, u"Index_ShowUnmarried", &Index_ShowUnmarried},
        {XmlBoolean, u"Index_HideDeceased", &Index_HideDeceased},
        {XmlBoolean, u"Cards_ShowMale", &Cards_ShowMale},
        {XmlBoolean, u"Cards_ShowFemale", &Cards_ShowFemale},
        {XmlBoolean, u"Cards_ShowMarried", &Cards_ShowMarried},
        {XmlBoolean, u"Cards_ShowUnmarried", &Cards_ShowUnmarried},
        {XmlBoolean, u"Cards_HideDeceased", &Cards_HideDeceased},
        {XmlDouble, u"Cards_TopOffset", &Cards_TopOffset},
        {XmlBoolean, u"Queues_Hebrew_Date", &Queues_Hebrew_Date},
        {XmlBoolean, u"Maftir_Queue", &Maftir_Queue},
        {XmlBoolean, u"Auto_Comment_Alia", &Auto_Comment_Alia},
        {XmlInt32, u"Vek_Parsha_Mode", &Vek_Parsha_Mode},
        {XmlBoolean, u"Show_Empty_Balance", &Show_Empty_Balance},
        {XmlBoolean, u"Show_Credit_Balance", &Show_Credit_Balance},
        {XmlInt32, u"Synagogue_Format", &Synagogue_Format},
        {XmlBoolean, u"Anonymous_Print", &Anonymous_Print},
        {XmlBoolean, u"Accounting_Advanced_PrintSumColumns", &Accounting_Advanced_PrintSumColumns},
        {XmlBoolean, u"Auto_Issue_Receipt", &Auto_Issue_Receipt},
        {XmlBoolean, u"Issue_Receipt_Donation_Checked", &Issue_Receipt_Donation_Checked},
        {XmlBoolean, u"Issue_Receipt_Report_Tax", &Issue_Receipt_Report_Tax},
        {XmlBoolean, u"Report_Tax_Auto_close", &Report_Tax_Auto_close},
        {XmlInt32, u"Filter_Default_Year", &Filter_Default_Year},
        {XmlBoolean, u"MemorialsRecurInAdarA", &MemorialsRecurInAdarA},
        {XmlInt64, u"DefaultAccountId", &DefaultAccountId},
        {XmlBoolean, u"Receipt_2Copies", &Receipt_2Copies},
        {XmlBoolean, u"Receipt_NoCaps", &Receipt_NoCaps},
        {XmlBoolean, u"Receipt_NoSynagogueName", &Receipt_NoSynagogueName},
        {XmlBoolean, u"Receipt_NoBASAD", &Receipt_NoBASAD},
        {XmlBoolean, u"Receipt_NoBorder", &Receipt_NoBorder},
        {XmlBoolean, u"Receipt_PrintedDateBottom", &Receipt_PrintedDateBottom},
        {XmlBoolean, u"Receipt_PreSuf", &Receipt_PreSuf},
        {XmlBoolean, u"Receipt_PrintLogoBothSides", &Receipt_PrintLogoBothSides},
        {XmlString, u"Receipt_TextAfterReceipt", &Receipt_TextAfterReceipt},
        {XmlString, u"Receipt_TextAfterReceiptDonation", &Receipt_TextAfterReceiptDonation},
        {XmlString, u"Receipt_TextAfterReceiptNonDonation", &Receipt_TextAfterReceiptNonDonation},
        {XmlString, u"Receipt_Address", &Receipt_Address},
        {XmlString, u"Receipt_Assoc", &Receipt_Assoc},
        {XmlString, u"Receipt_AssocLabel", &Receipt_AssocLabel},
        {XmlString, u"Receipt_NPO", &Receipt_NPO},
        {XmlString, u"Receipt_Greeting", &Receipt_Greeting},
        {XmlString, u"Receipt_BottomLine", &Receipt_BottomLine},
        {XmlString, u"Receipt_BottomLineDonation", &Receipt_BottomLineDonation},
        {XmlString, u"Receipt_BottomLineNonDonation", &Receipt_BottomLineNonDonation},
        {XmlDouble, u"Receipt_PageTopSpacing", &Receipt_PageTopSpacing},
        {XmlUInt32, u"Receipt_BkColor", &Receipt_BkColor},
        {XmlString, u"Receipt_Signature", &Receipt_Signature},
        {XmlInt32, u"Receipt_DateFormat", &Receipt_DateFormat},
        {XmlInt32, u"Receipt_CommentLabel", &Receipt_CommentLabel},
        {XmlInt32, u"Receipt_DesignMode", &Receipt_DesignMode},
        {XmlInt32, u"AliotQueue_MaxCohen", &AliotQueue_MaxCohen},
        {XmlInt32, u"AliotQueue_MaxLevi", &AliotQueue_MaxLevi},
        {XmlInt32, u"AliotQueue_MaxIsrael", &AliotQueue_MaxIsrael},
        {XmlInt32, u"AliotQueue_MaxMembers", &AliotQueue_MaxMembers},
        {XmlInt64, u"AliotQueue_SelectedQueueType", &AliotQueue_SelectedQueueType},
        {XmlInt32, u"MembersIndex_SortBy", &MembersIndex_SortBy},
        {XmlBoolean, u"Print_Logo_Reports", &Print_Logo_Reports},
        {XmlBoolean, u"Print_Logo_Letters", &Print_Logo_Letters},
        {XmlString, u"Letter_Signature", &Letter_Signature},
        {XmlInt32, u"Letter_Signature_Align", &Letter_Signature_Align},
        {XmlBoolean, u"SeatMapping_Force_AZ", &SeatMapping_Force_AZ},
        {XmlFloat, u"SeatLabels_PageMargin_L", &SeatLabels_PageMargin_L},
        {XmlFloat, u"SeatLabels_PageMargin_T", &SeatLabels_PageMargin_T},
        {XmlFloat, u"SeatLabels_PageMargin_R", &SeatLabels_PageMargin_R},
        {XmlFloat, u"SeatLabels_PageMargin_B", &SeatLabels_PageMargin_B},
        {XmlFloat, u"SeatLabels_Label_W", &SeatLabels_Label_W},
        {XmlFloat, u"SeatLabels_Label_H", &SeatLabels_Label_H},
        {XmlFloat, u"SeatLabels_LabelMargin_L", &SeatLabels_LabelMargin_L},
        {XmlFloat, u"SeatLabels_LabelMargin_T", &SeatLabels_LabelMargin_T},
        {XmlFloat, u"SeatLabels_LabelMargin_R", &SeatLabels_LabelMargin_R},
        {XmlFloat, u"SeatLabels_LabelMargin_B", &SeatLabels_LabelMargin_B},
        {XmlFloat, u"SeatLabels_FontSize", &SeatLabels_FontSize},
        {XmlString, u"SeatLabels_FontFace", &SeatLabels_FontFace},
        {XmlUInt32, u"SeatLabels_FontColor", &SeatLabels_FontColor},
        {XmlBoolean, u"SeatLabels_FontBold", &SeatLabels_FontBold},
        {XmlBoolean, u"SeatLabels_FontItalic", &SeatLabels_FontItalic},
        {XmlBoolean, u"SeatLabels_FontUnderline", &SeatLabels_FontUnderline},
        {XmlInt32, u"SeatLabels_NameMode", &SeatLabels_NameMode},
        {XmlInt32, u"SeatLabels_LineMode", &SeatLabels_LineMode},
        {XmlString, u"EmailAccAddress", &EmailAccAddress},
        {XmlString, u"EmailAccDisplayName", &EmailAccDisplayName},
        {XmlString, u"EmailAccUserName", &EmailAccUserName},
        {XmlString, u"EmailAccPwd", &EmailAccPwd},
        {XmlString, u"EmailAccSmtp", &EmailAccSmtp},
        {XmlInt32, u"EmailAccSmtpPort", &EmailAccSmtpPort},
        {XmlBoolean, u"EmailAccSmtpSecure", &EmailAccSmtpSecure},
        {XmlInt32, u"EmailMaxAddresses", &EmailMaxAddresses},
        {XmlString, u"ITA_Export_DrivePath", &ITA_Export_DrivePath},
        {XmlSerializable, u"IsraelTaxSettings", &IsraelTaxSettings},
        {XmlSerializable, u"DefaultReportSettings", &DefaultReportSettings},
        {XmlSerializable, u"EventReportSettings", &EventReportSettings},
        {XmlBoolean, u"Vek.bCalcHeights", &Vek.bCalcHeights},
        {XmlBoolean, u"Vek.bDaylightSaving", &Vek.bDaylightSaving},
        {XmlBoolean, u"Vek.bReportMonthly_CandlesMotzash", &Vek.bReportMonthly_CandlesMotzash},
        {XmlBoolean, u"Vek.bReportMonthly_Landscape", &Vek.bReportMonthly_Landscape},
        {XmlBoolean, u"Vek.bReportMonthly_Sunrise", &Vek.bReportMonthly_Sunrise},
        {XmlBoolean, u"Vek.bReportMonthly_Sunset", &Vek.bReportMonthly_Sunset},
        {XmlBoolean, u"Vek.bReportMonthly_Tefilin", &Vek.bReportMonthly_Tefilin},
        {XmlInt32, u"Vek.iDaylightSaving", &Vek.iDaylightSaving},
        {XmlInt32, u"Vek.iReportMonthly_Plag", &Vek.iReportMonthly_Plag},
        {XmlInt32, u"Vek.iTimeZone", &Vek.iTimeZone},
        {XmlUInt8, u"Vek.timesOfDaySettings.RiseSetDiffMethod", &Vek.timesOfDaySettings.RiseSetDiffMethod},
        {XmlUInt8, u"Vek.timesOfDaySettings.MilesMethod", &Vek.timesOfDaySettings.MilesMethod},
        {XmlUInt8, u"Vek.timesOfDaySettings.TalitTfilinMethod", &Vek.timesOfDaySettings.TalitTfilinMethod},
        {XmlUInt8, u"Vek.timesOfDaySettings.StarsOutRabeinuTamMinutes",
            &Vek.timesOfDaySettings.StarsOutRabeinuTamMinutes},
        {XmlUInt8, u"Vek.timesOfDaySettings.StarsOutRabeinuTamMethod",
            &Vek.timesOfDaySettings.StarsOutRabeinuTamMethod},
        {XmlBoolean, u"Vek.timesOfDaySettings.flagBreakOfDawn", &Vek.timesOfDaySettings.flagBreakOfDawn},
        {XmlBoolean, u"Vek.timesOfDaySettings.flagTalitTfilin", &Vek.timesOfDaySettings.flagTalitTfilin},
        {XmlBoolean, u"Vek.timesOfDaySettings.flagSunrise", &Vek.timesOfDaySettings.flagSunrise},
        {XmlBoolean, u"Vek.timesOfDaySettings.flagPropHourMaga", &Vek.timesOfDaySettings.flagPropHourMaga},
        {XmlBoolean, u"Vek.timesOfDaySettings.flagPropHourGra", &Vek.timesOfDaySettings.flagPropHourGra},
        {XmlBoolean, u"Vek.timesOfDaySettings.flagEndShmaMaga", &Vek.timesOfDaySettings.flagEndShmaMaga},
        {XmlBoolean, u"Vek.timesOfDaySettings.flagEndShmaGra", &Vek.timesOfDaySettings.flagEndShmaGra},
        {XmlBoolean, u"Vek.timesOfDaySettings.flagEndShachritMaga", &Vek.timesOfDaySettings.flagEndShachritMaga},
        {XmlBoolean, u"Vek.timesOfDaySettings.flagEndShachritGra", &Vek.timesOfDaySettings.flagEndShachritGra},
        {XmlBoolean, u"Vek.timesOfDaySettings.flagMidday", &Vek.timesOfDaySettings.flagMidday},
        {XmlBoolean, u"Vek.timesOfDaySettings.flagMinchaGdolaMaga", &Vek.timesOfDaySettings.flagMinchaGdolaMaga},
        {XmlBoolean, u"Vek.timesOfDaySettings.flagMinchaGdolaGra", &Vek.timesOfDaySettings.flagMinchaGdolaGra},
        {XmlBoolean, u"Vek.timesOfDaySettings.flagMinchaGdola30", &Vek.timesOfDaySettings.flagMinchaGdola30},
        {XmlBoolean, u"Vek.timesOfDaySettings.flagMinchaKtanaMaga", &Vek.timesOfDaySettings.flagMinchaKtanaMaga},
        {XmlBoolean, u"Vek.timesOfDaySettings.flagMinchaKtanaGra", &Vek.timesOfDaySettings.flagMinchaKtanaGra},
        {XmlBoolean, u"Vek.timesOfDaySettings.flagPlagHaMinchaMaga", &Vek.timesOfDaySettings.flagPlagHaMinchaMaga},
        {XmlBoolean, u"Vek.timesOfDaySettings.flagPlagHaMinchaGra", &Vek.timesOfDaySettings.flagPlagHaMinchaGra},
        {XmlBoolean, u"Vek.timesOfDaySettings.flagSunset", &Vek.timesOfDaySettings.flagSunset},
        {XmlBoolean, u"Vek.timesOfDaySettings.flagStarsOutStandard", &Vek.timesOfDaySettings.flagStarsOutStandard},
        {XmlBoolean, u"Vek.timesOfDaySettings.flagStarsOutGra", &Vek.timesOfDaySettings.flagStarsOutGra},
        {XmlBoolean, u"Vek.timesOfDaySettings.flagStarsOutRashaz", &Vek.timesOfDaySettings.flagStarsOutRashaz},
        {XmlBoolean, u"Vek.timesOfDaySettings.flagStarsOutRt", &Vek.timesOfDaySettings.flagStarsOutRt},
        {XmlBoolean, u"Vek.timesOfDaySettings.flagCandleLighting", &Vek.timesOfDaySettings.flagCandleLighting},
        {XmlBoolean, u"Vek.timesOfDaySettings.flagMotzash", &Vek.timesOfDaySettings.flagMotzash},
    };
}
