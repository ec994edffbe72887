// Step 15 of the schema upgrade: the settings that older versions kept as
// single rows of the settings table become keys of the settings object.
#include "UpgradeSteps.h"

#include "core/LanguageDocument.h"
#include "core/SQLiteDatabase.h"
#include "core/TextQuoting.h"
#include "UpgradeRunner.h"
#include "calendar/TimesOfDaySettings.h"
#include "platform/LeadingNumber.h"

#include <cstdlib>

namespace {

constexpr int kVersion = 15;

enum class Kind { Int, UInt, Float, Text };
// Where a value comes from when the file lacks the row; a row that is there wins over all of
// these.
enum class Fallback {
    Fixed, // the number or text of the row
    Current, // the value the settings object holds now
    CurrentFlag, // 1 when the object's flag is set, else 0
    ReceiptOfficial, // the value read for "receipt_official"
    GiftText, // the language's "GIFT" text
};
// A last change to whole numbers, made to fallback values as well as stored ones. Flag keeps 1
// only for exactly 1, so 2 or -1 gives 0. Text and Float rows are written before this is looked
// at.
enum class Convert { Plain, Flag, WhiteForZero };

// One older row: its name in the settings table, how its text is read, and the key of the settings
// object that takes it. The number in `fixed` counts only for numeric rows with the Fixed
// fallback; a Text row ignores it.
struct OlderRow {
    const char* name;
    Kind kind;
    Fallback fallback;
    double fixed;
    const char* key;
    Convert convert;
};

using enum Kind;
using enum Fallback;
using enum Convert;

// The order matters for one pair: "receipt_official" must stand before "receipt_design_mode". Both
// write Receipt_DesignMode, and the second falls back on the value of the first. With official 1
// and no design mode the key ends as 1; with official 1 and design mode 2 the later row wins and
// it ends as 2.
const OlderRow kRowsBeforeTimes[] = {
    {"pwd_timeout", Int, Fixed, 5, "IdleTimeOut", Plain},
    {"pwd", Text, Fixed, 0, "IdlePassword", Plain},
    {"currency", Int, Fixed, 0, "CurrencyType", Plain},
    {"fees_remind", Int, Fixed, 1, "FeesRemind", Flag},
    {"gift_amount", Float, Fixed, 18.0, "Gift_Amount", Plain},
    {"gift_comment", Text, GiftText, 0, "Gift_Comment", Plain},
    {"receipt_official", Int, Fixed, 0, "Receipt_DesignMode", Plain},
    {"receipt_design_mode", Int, ReceiptOfficial, 0, "Receipt_DesignMode", Plain},
    {"receipt_2copies", Int, Fixed, 0, "Receipt_2Copies", Flag},
    {"receipt_nocaps", Int, Fixed, 0, "Receipt_NoCaps", Flag},
    {"receipt_pdtbtm", Int, Fixed, 1, "Receipt_PrintedDateBottom", Flag},
    {"receipt_ptlg2s", Int, Fixed, 0, "Receipt_PrintLogoBothSides", Flag},
    {"receipt_presuf", Int, Fixed, 1, "Receipt_PreSuf", Flag},
    {"receipt_dtfmt", Int, Fixed, 0, "Receipt_DateFormat", Plain},
    {"receipt_cmtlbl", Int, Fixed, 0, "Receipt_CommentLabel", Plain},
    {"receipt_address", Text, Fixed, 0, "Receipt_Address", Plain},
    {"receipt_assoc", Text, Fixed, 0, "Receipt_Assoc", Plain},
    {"receipt_sign", Text, Fixed, 0, "Receipt_Signature", Plain},
    {"receipt_npo", Text, Fixed, 0, "Receipt_NPO", Plain},
    {"receipt_greet", Text, Fixed, 0, "Receipt_Greeting", Plain},
    {"receipt_bottom_line", Text, Fixed, 0, "Receipt_BottomLine", Plain},
    {"receipt_bkcolor", Int, Fixed, 16777215, "Receipt_BkColor", WhiteForZero},
    {"members_sort_by", Int, Current, 0, "MembersIndex_SortBy", Plain},
    {"backup_mode", Int, Fixed, 3, "Backup_Mode", Plain},
    {"backup_last", Text, Fixed, 0, "Backup_Last", Plain},
    {"letter_signature", Text, Fixed, 0, "Letter_Signature", Plain},
    {"index_hebrew_date", Int, Fixed, 0, "Index_Hebrew_Date", Flag},
    {"queues_hebrew_date", Int, Fixed, 0, "Queues_Hebrew_Date", Flag},
    {"force_az", Int, Fixed, 0, "SeatMapping_Force_AZ", Flag},
    {"maftir_queue", Int, Fixed, 0, "Maftir_Queue", Flag},
    {"auto_comment_alia", Int, Fixed, 1, "Auto_Comment_Alia", Flag},
    {"anonymous_print", Int, Fixed, 0, "Anonymous_Print", Flag},
    {"synagogue_format", Int, Fixed, 0, "Synagogue_Format", Plain},
    {"filter_default_year", Int, Fixed, 1, "Filter_Default_Year", Plain},
    {"auto_issue_receipt", Int, Fixed, 1, "Auto_Issue_Receipt", Flag},
    {"print_logo_reports", Int, Fixed, 0, "Print_Logo_Reports", Flag},
    {"print_logo_letters", Int, Fixed, 1, "Print_Logo_Letters", Flag},
    {"show_empty_balance", Int, Fixed, 1, "Show_Empty_Balance", Flag},
    {"show_credit_balance", Int, Fixed, 1, "Show_Credit_Balance", Flag},
    {"seats_labels_page_margin_l", Float, Current, 0, "SeatLabels_PageMargin_L", Plain},
    {"seats_labels_page_margin_t", Float, Current, 0, "SeatLabels_PageMargin_T", Plain},
    {"seats_labels_page_margin_r", Float, Current, 0, "SeatLabels_PageMargin_R", Plain},
    {"seats_labels_page_margin_b", Float, Current, 0, "SeatLabels_PageMargin_B", Plain},
    {"seats_labels_label_w", Float, Current, 0, "SeatLabels_Label_W", Plain},
    {"seats_labels_label_h", Float, Current, 0, "SeatLabels_Label_H", Plain},
    {"seats_labels_label_margin_l", Float, Current, 0, "SeatLabels_LabelMargin_L", Plain},
    {"seats_labels_label_margin_t", Float, Current, 0, "SeatLabels_LabelMargin_T", Plain},
    {"seats_labels_label_margin_r", Float, Current, 0, "SeatLabels_LabelMargin_R", Plain},
    {"seats_labels_label_margin_b", Float, Current, 0, "SeatLabels_LabelMargin_B", Plain},
    {"seats_labels_font_size", Float, Current, 0, "SeatLabels_FontSize", Plain},
    {"seats_labels_font_face", Text, Current, 0, "SeatLabels_FontFace", Plain},
    {"seats_labels_font_color", UInt, Current, 0, "SeatLabels_FontColor", Plain},
    {"seats_labels_font_bold", Int, CurrentFlag, 0, "SeatLabels_FontBold", Flag},
    {"seats_labels_font_italic", Int, CurrentFlag, 0, "SeatLabels_FontItalic", Flag},
    {"seats_labels_font_underline", Int, CurrentFlag, 0, "SeatLabels_FontUnderline", Flag},
    {"seats_labels_name_mode", Int, Current, 0, "SeatLabels_NameMode", Plain},
    {"seats_labels_line_mode", Int, Current, 0, "SeatLabels_LineMode", Plain},
};

// "vek_calc_heights" is Plain while the other flags here are Flag: a stored 2 stays 2 for it and
// becomes 0 for them.
const OlderRow kRowsAfterTimes[] = {
    {"vek_calc_heights", Int, CurrentFlag, 0, "Vek.bCalcHeights", Plain},
    {"vek_timezone", Int, Current, 0, "Vek.iTimeZone", Plain},
    {"vek_daylight", Int, Current, 0, "Vek.iDaylightSaving", Plain},
    {"vek_reportmonthly_landscape", Int, CurrentFlag, 0, "Vek.bReportMonthly_Landscape", Flag},
    {"vek_reportmonthly_candlesmotzash", Int, CurrentFlag, 0, "Vek.bReportMonthly_CandlesMotzash", Flag},
    {"vek_reportmonthly_sunrise", Int, CurrentFlag, 0, "Vek.bReportMonthly_Sunrise", Flag},
    {"vek_reportmonthly_sunset", Int, CurrentFlag, 0, "Vek.bReportMonthly_Sunset", Flag},
    {"vek_reportmonthly_tefilin", Int, CurrentFlag, 0, "Vek.bReportMonthly_Tefilin", Flag},
    {"vek_reportmonthly_plag", Int, CurrentFlag, 0, "Vek.iReportMonthly_Plag", Flag},
};

// convertTimesOfDay picks these by position, so a changed order would read one setting as another.
const char* const kTimesRows[] = {"vek_times_tt", "vek_times_mile", "vek_times_bod", "vek_times_flags"};

// The C library's readings of a stored number (leading blanks, a sign,
// digits up to the first other character; nothing readable gives 0).
quint32 toUInt(const QString& text) { return quint32(std::strtoul(text.toUtf8().constData(), nullptr, 10)); }

// The detour through float rounds the value to single precision: "0.1" comes out as about
// 0.1000000015, not as the nearest double.
double toFloat(const QString& text) { return double(float(std::strtod(text.toUtf8().constData(), nullptr))); }

// Carries the rows over into the settings object one by one. It remembers two things between
// calls: the value of "receipt_official", for the row that falls back on it, and the names of the
// rows asked for, which the caller deletes afterwards. It deletes nothing itself.
class Conversion {
public:
    explicit Conversion(UpgradeRunner& runner) : runner_(runner), settings_(runner.settings()) { }

    void convert(const OlderRow& row)
    {
        const QString key = QString::fromLatin1(row.key);
        const std::optional<QString> stored = runner_.oldSetting(QString::fromLatin1(row.name));
        // Noted whether or not the file has the row; deleting a name that is not there does no
        // harm.
        read_ << QString::fromLatin1(row.name);
        if (row.kind == Text) {
            // Only a missing value brings the fallback; an empty text that was found is kept as it
            // is.
            settings_.setText(key, stored ? *stored : textFallback(row, key));
            return;
        }
        if (row.kind == Float) {
            settings_.setNumber(key, stored ? toFloat(*stored) : numberFallback(row, key));
            return;
        }
        qint64 value = 0;
        // UInt is for numbers that use all 32 bits: 4294967295 stays positive in the 64-bit value
        // instead of turning into -1.
        if (stored)
            value = row.kind == UInt ? qint64(toUInt(*stored)) : qint64(LeadingInteger(*stored));
        else
            value = qint64(numberFallback(row, key));
        // Taken from the fallback too, so with neither receipt row in the file the design mode
        // becomes 0.
        if (QLatin1String(row.name) == QLatin1String("receipt_official"))
            receiptOfficial_ = value;
        // For example, "fees_remind" stored as 2 becomes 0, but with the row missing its fixed 1
        // stays 1. A stored "receipt_bkcolor" of 0 becomes 16777215, which is white.
        if (row.convert == Flag)
            value = value == 1 ? 1 : 0;
        else if (row.convert == WhiteForZero && value == 0)
            value = 16777215;
        settings_.setInteger(key, value);
    }

    // Splits four packed numbers into separate keys of the settings object. Each missing row gets
    // its own packed default, so a file with only some of the rows ends with a mix of stored and
    // default settings.
    void convertTimesOfDay()
    {
        // Reads one packed row and notes its name for the later deletion. The result is unsigned
        // in both cases; isUnsigned only chooses how the text is read.
        auto number = [&](const char* name, quint32 fallback, bool isUnsigned) {
            read_ << QString::fromLatin1(name);
            const std::optional<QString> stored = runner_.oldSetting(QString::fromLatin1(name));
            if (!stored)
                return fallback;
            return isUnsigned ? toUInt(*stored) : quint32(LeadingInteger(*stored));
        };
        // The casts to quint8 keep the low eight bits: a stored 300 becomes 44.
        const auto talit = quint8(number(kTimesRows[0], DefaultPackedTalitMethod, false));
        const auto miles = quint8(number(kTimesRows[1], DefaultPackedMilesMethod, false));
        const auto dawn = quint8(number(kTimesRows[2], DefaultPackedDawnMethod, false));
        // Read as unsigned so that the highest of the 32 bits is kept.
        const quint32 flags = number(kTimesRows[3], DefaultPackedTimesFlags, true);
        // The three methods are passed in the reverse of the order they were read in. All are
        // quint8, so swapped arguments would still compile.
        const TimesOfDaySettings times = UnpackTimesOfDaySettings(flags, dawn, miles, talit);

        const QString prefix = QStringLiteral("Vek.timesOfDaySettings.");
        settings_.setInteger(prefix + "RiseSetDiffMethod", times.RiseSetDiffMethod);
        settings_.setInteger(prefix + "MilesMethod", times.MilesMethod);
        settings_.setInteger(prefix + "TalitTfilinMethod", times.TalitTfilinMethod);
        settings_.setInteger(prefix + "StarsOutRabeinuTamMinutes", times.StarsOutRabeinuTamMinutes);
        settings_.setInteger(prefix + "StarsOutRabeinuTamMethod", times.StarsOutRabeinuTamMethod);
        // The position in this list is the link to the switch, so a name must not be moved on its
        // own. A list that is too short still compiles and leaves null names at its end.
        static const char* const switches[TimesOfDaySettings::SwitchCount] = {
            "flagBreakOfDawn",
            "flagTalitTfilin",
            "flagSunrise",
            "flagPropHourMaga",
            "flagPropHourGra",
            "flagEndShmaMaga",
            "flagEndShmaGra",
            "flagEndShachritMaga",
            "flagEndShachritGra",
            "flagMidday",
            "flagMinchaGdolaMaga",
            "flagMinchaGdolaGra",
            "flagMinchaGdola30",
            "flagMinchaKtanaMaga",
            "flagMinchaKtanaGra",
            "flagPlagHaMinchaMaga",
            "flagPlagHaMinchaGra",
            "flagSunset",
            "flagStarsOutStandard",
            "flagStarsOutGra",
            "flagStarsOutRashaz",
            "flagStarsOutRt",
            "flagCandleLighting",
            "flagMotzash",
        };
        // The switches are counted from 1 and the names from 0: i = 0 pairs "flagBreakOfDawn" with
        // switch 1, and i = 9 pairs "flagMidday" with switch 10.
        for (int i = 0; i < TimesOfDaySettings::SwitchCount; ++i)
            settings_.setInteger(prefix + QLatin1String(switches[i]), times.switchValue(i + 1));
    }

    const QStringList& rowsRead() const { return read_; }

private:
    // The number for a row the file lacks. It is returned as a double for whole numbers too, which
    // is exact for values of 32 bits.
    double numberFallback(const OlderRow& row, const QString& key) const
    {
        switch (row.fallback) {
        case Current:
            return row.kind == Float ? settings_.number(key) : double(settings_.integer(key));
        // Any value but 0 counts as set. Without this a current 5 would be turned into 0 by the
        // Flag conversion, which accepts only 1.
        case CurrentFlag:
            return settings_.integer(key) != 0 ? 1 : 0;
        case ReceiptOfficial:
            // Still 0 until convert has handled "receipt_official", hence the order of the table.
            return double(receiptOfficial_);
        default:
            return row.fixed;
        }
    }

    // The text for a row the file lacks. Text rows marked Fixed reach the end and get an empty
    // text, so a missing "backup_mode" gives 3 but a missing "backup_last" gives nothing.
    QString textFallback(const OlderRow& row, const QString& key) const
    {
        if (row.fallback == Current)
            return settings_.text(key);
        if (row.fallback == GiftText)
            return Translate(QStringLiteral("Velmo2"), QStringLiteral("GIFT"));
        return {};
    }

    UpgradeRunner& runner_;
    // Belongs to the runner, which has to outlive this object and must have settings when it is
    // made.
    SettingsKeys& settings_;
    qint64 receiptOfficial_ = 0;
    QStringList read_;
};

} // namespace

// Changes the settings object first, then stores it, then deletes the old rows. When storing fails
// the rows stay, though the object in memory already holds the converted values.
void ConvertOlderSettingsRows(UpgradeRunner& runner)
{
    // Without the settings object the rows cannot be converted; they stay, so
    // that nothing of them is lost.
    if (!runner.hasSettings())
        return;
    Conversion conversion(runner);
    for (const OlderRow& row : kRowsBeforeTimes)
        conversion.convert(row);
    conversion.convertTimesOfDay();
    for (const OlderRow& row : kRowsAfterTimes)
        conversion.convert(row);

    // The older rows are deleted only once the settings that replace them are stored.
    if (!runner.saveSettings(kVersion))
        return;
    QStringList rows = conversion.rowsRead();
    // This row is deleted without being converted: no key takes its value.
    rows << QStringLiteral("events_precede_shabbat");
    for (const QString& name : rows)
        runner.run(kVersion, QStringLiteral("delete from settings where name='%1'").arg(SqlQuote(name)));
}
