// Every application-wide preference of the program, stored as one XML text in
// the settings row "Velmo2Settings". Dialogs read and change the members in
// place; nothing validates a member when it is set.
//
// Secrets never reach the XML: the SMTP password (EmailAccPwd) and the tax
// tokens live in the platform's secret store and are written as empty text,
// and the program password is kept only as a salted hash (IdlePassword). Older
// files that hold them in clear are converted as soon as they are read.
#pragma once

#include "ReportSettings.h"
#include "SettingsSecrets.h"
#include "core/SettingsTable.h" // how the settings are stored and loaded
#include "core/Money.h"
#include "core/XmlRecord.h"

#include "calendar/TimesOfDaySettings.h"
#include "platform/WinTypes.h"
#include "settings/IsraelTaxSettings.h"
#include "settings/EventReportSettings.h"

#include <QList>

// The calendar and prayer-times options; the b fields and switches hold 0 or 1.
struct VekSettings {
    qint32 bCalcHeights = 0;
    TimesOfDaySettings timesOfDaySettings;
    qint32 iDaylightSaving = 0;
    qint32 bDaylightSaving = 0;
    qint32 iTimeZone = 0; // 0..79 a built-in location, 80 + id a row of vek_locations
    qint32 bReportMonthly_Landscape = 0;
    qint32 bReportMonthly_CandlesMotzash = 1;
    qint32 bReportMonthly_Sunrise = 1;
    qint32 bReportMonthly_Sunset = 1;
    qint32 bReportMonthly_Tefilin = 0;
    qint32 iReportMonthly_Plag = 0;

    bool operator==(const VekSettings&) const = default;
};

class Velmo2Settings : public XmlRecord {
public:
    qint16 Language = 0;
    QString LanguageFile = QStringLiteral("Hebrew.xml");
    QString LanguageCode = QStringLiteral("he");
    qint32 Backup_Mode = 3;
    QString Backup_Last;
    QString Backup_Folder_Path;
    QString SynagogueName;
    qint32 IdleTimeOut = 600; // seconds; see IdleLockSeconds
    QString IdlePassword;
    bool HideWomenFromLists = false;
    qint32 ShortCivilDateFormat = 0;
    qint32 CurrencyType = 0;
    bool FeesRemind = true;
    Money Gift_Amount = Money::fromCents(1800);
    QString Gift_Comment;
    bool Index_Hebrew_Date = false;
    bool Index_ShowMale = true;
    bool Index_ShowFemale = true;
    bool Index_ShowMarried = true;
    bool Index_ShowUnmarried = true;
    bool Index_HideDeceased = true;
    bool Cards_ShowMale = true;
    bool Cards_ShowFemale = true;
    bool Cards_ShowMarried = true;
    bool Cards_ShowUnmarried = true;
    bool Cards_HideDeceased = true;
    double Cards_TopOffset = 0.0;
    bool Queues_Hebrew_Date = false;
    bool Maftir_Queue = false;
    bool Auto_Comment_Alia = true;
    qint32 Vek_Parsha_Mode = 0;
    bool Show_Empty_Balance = true;
    bool Show_Credit_Balance = true;
    qint32 Synagogue_Format = 0;
    bool Anonymous_Print = false;
    bool Accounting_Advanced_PrintSumColumns = false;
    bool Auto_Issue_Receipt = true;
    bool Issue_Receipt_Donation_Checked = true;
    bool Issue_Receipt_Report_Tax = true;
    bool Report_Tax_Auto_close = false;
    qint32 Filter_Default_Year = 1;
    bool MemorialsRecurInAdarA = false;
    qint64 DefaultAccountId = -1;
    bool Receipt_2Copies = false;
    bool Receipt_NoCaps = false;
    bool Receipt_NoSynagogueName = false;
    bool Receipt_NoBASAD = false;
    bool Receipt_NoBorder = false;
    bool Receipt_PrintedDateBottom = true;
    bool Receipt_PreSuf = true;
    bool Receipt_PrintLogoBothSides = false;
    QString Receipt_TextAfterReceipt;
    QString Receipt_TextAfterReceiptDonation;
    QString Receipt_TextAfterReceiptNonDonation;
    QString Receipt_Address;
    QString Receipt_Assoc;
    QString Receipt_AssocLabel;
    QString Receipt_NPO;
    QString Receipt_Greeting;
    QString Receipt_BottomLine;
    QString Receipt_BottomLineDonation;
    QString Receipt_BottomLineNonDonation;
    double Receipt_PageTopSpacing = 0.0;
    COLORREF Receipt_BkColor = RGB(255, 255, 255);
    QString Receipt_Signature;
    qint32 Receipt_DateFormat = 0;
    qint32 Receipt_CommentLabel = 0;
    qint32 Receipt_DesignMode = 0;
    qint32 AliotQueue_MaxCohen = 3;
    qint32 AliotQueue_MaxLevi = 3;
    qint32 AliotQueue_MaxIsrael = 8;
    qint32 AliotQueue_MaxMembers = 4;
    qint64 AliotQueue_SelectedQueueType = 1;
    qint32 MembersIndex_SortBy = 1;
    bool Print_Logo_Reports = false;
    bool Print_Logo_Letters = true;
    QString Letter_Signature;
    qint32 Letter_Signature_Align = 0;
    bool SeatMapping_Force_AZ = false;
    float SeatLabels_PageMargin_L = 1.0f;
    float SeatLabels_PageMargin_T = 1.0f;
    float SeatLabels_PageMargin_R = 1.0f;
    float SeatLabels_PageMargin_B = 1.0f;
    float SeatLabels_Label_W = 4.0f;
    float SeatLabels_Label_H = 2.0f;
    float SeatLabels_LabelMargin_L = 0.3f;
    float SeatLabels_LabelMargin_T = 0.3f;
    float SeatLabels_LabelMargin_R = 0.3f;
    float SeatLabels_LabelMargin_B = 0.3f;
    float SeatLabels_FontSize = 10.0f;
    QString SeatLabels_FontFace = QStringLiteral("Tahoma");
    COLORREF SeatLabels_FontColor = RGB(0, 0, 0);
    bool SeatLabels_FontBold = false;
    bool SeatLabels_FontItalic = false;
    bool SeatLabels_FontUnderline = false;
    qint32 SeatLabels_NameMode = 0;
    qint32 SeatLabels_LineMode = 1;
    QString EmailAccAddress;
    QString EmailAccDisplayName;
    QString EmailAccUserName;
    QString EmailAccPwd;
    QString EmailAccSmtp;
    qint32 EmailAccSmtpPort = 25;
    bool EmailAccSmtpSecure = false;
    qint32 EmailMaxAddresses = 0;
    QString ITA_Export_DrivePath = QStringLiteral("C:\\");

    ::IsraelTaxSettings IsraelTaxSettings;
    ReportSettings DefaultReportSettings;
    ::EventReportSettings EventReportSettings;

    VekSettings Vek;

    bool operator==(const Velmo2Settings&) const = default;

    // The program password: typed text in, salted hash kept; empty turns it off.
    void SetIdlePassword(const QString& password);
    bool HasIdlePassword() const { return !IdlePassword.isEmpty(); }
    bool CheckIdlePassword(const QString& typed) const;
    // The idle time the lock waits, as the password settings show it: 0 (no
    // lock while the program is open) or a minute to a day. Older files hold
    // times of a few seconds, which locked the program whenever the hand
    // left the mouse; they wait a minute.
    static constexpr qint32 ShortestIdleSeconds = 60;
    static constexpr qint32 LongestIdleSeconds = 24 * 60 * 60;
    qint32 IdleLockSeconds() const;

    // Puts the SMTP password and the tax tokens into the secret store now, so a
    // dialog can tell the user at once when they cannot be remembered
    // (Unavailable). Saving the settings stores them too.
    SecretStore::Status StoreSecrets();

    static const QString EmailPasswordSecret;

    void ReadFromXml(const XmlElement& root) override;
    // Writes the keys of this build and, after them, the keys it did not know
    // when reading (a newer version's), so that those survive a save.
    bool WriteToXml(XmlDocument& document) override;
    const XmlFieldList* GetFieldList() const override;
    int SetValue(const QString& key, int type, const XmlValue& value) override;
    int GetValue(const QString& key, int type, XmlValue& out) override;
    QString GetTypeName() const override;

protected:
    std::vector<XmlBinding> Bindings() override;

private:
    // What older files hold and this build converts when reading; not part of
    // the settings' value.
    struct OlderKeys {
        bool packedTimesRead = false;
        qint32 timesBOD = 0;
        qint32 timesFlags = 0;
        qint32 timesMile = 0;
        qint32 timesTT = 0;
        bool omitCandlesRead = false;
        qint32 omitCandles = 0;
        QString clearEmailPassword;

        bool operator==(const OlderKeys&) const { return true; }
    };

    bool SetOlderKey(const QString& key, const XmlValue& value);
    void ConvertOlderKeys();
    void Normalise();

    OlderKeys m_older;
    SettingsSecrets m_secrets;
    QList<QByteArray> m_unknownKeys; // the stored text of each element this build does not know
};
