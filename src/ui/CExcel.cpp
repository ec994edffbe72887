/*
 * Writes tables to a file, either as an Excel XML workbook or as CSV. Open emits the style block,
 * so styles must be added before it. Then each sheet follows the order BeginWorksheet,
 * AddColumnWidth, BeginRow and the cell writers, and Close ends the file. The flags
 * worksheetOpen_, rowOpen_ and tableHeadPending_ record which elements are open, so that each
 * begin call can close what came before it. Apart from the byte order mark, all output passes
 * through writeText, which encodes it and sets the line ends.
 */
#include "ui/CExcel.h"

#include "platform/TextConversion.h"

#include <cstdarg>

namespace {

constexpr int kFirstStyleId = 21; // "s21" is the first added style

} // namespace

CExcel::CExcel() = default;

CExcel::~CExcel()
{
    if (IsOpen())
        Close();
}

// The returned index is what the row and cell writers take as style. The two lists grow together
// and stay filled after Close, so a later Open writes the same styles again.
int CExcel::AddColumnStyle(quint16 flags, const QString& sizeText)
{
    styleFlags_.push_back(flags);
    styleSizes_.append(sizeText);
    return int(styleFlags_.size()) - 1;
}

bool CExcel::Open(const QString& path)
{
    if (IsOpen())
        Close();
    // Any other ending gives XML, and case does not matter: "REPORT.CSV" is a CSV file.
    xml_ = !path.right(4).endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive);
    // The XML header declares UTF-8, so the bytes must match it. The setting outlasts this file
    // and holds for a later CSV too, unless it is set back.
    if (xml_)
        Utf8 = true;
    // file_ takes the file over only once it has opened, so that a failure does not put an
    // unopened file there.
    auto file = std::make_unique<UserFile>(path);
    if (!file->open(QIODevice::WriteOnly))
        return false;
    file_ = std::move(file);
    fileName_ = path;
    tableHeadPending_ = worksheetOpen_ = rowOpen_ = false;
    columnWidths_.clear();
    // The UTF-8 byte order mark, by which Excel recognises a CSV file as UTF-8. It goes to the
    // file directly, since writeText would encode these bytes a second time.
    if (Utf8)
        file_->write("\xEF\xBB\xBF");
    if (!xml_)
        return true;
    writeText(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                             "<?mso-application progid=\"Excel.Sheet\"?>\n"
                             "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\"\n"
                             " xmlns:o=\"urn:schemas-microsoft-com:office:office\"\n"
                             " xmlns:x=\"urn:schemas-microsoft-com:office:excel\"\n"
                             " xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\">\n"
                             " <Styles>\n"
                             "  <Style ss:ID=\"Default\" ss:Name=\"Normal\">\n"
                             "   <Alignment ss:Vertical=\"Bottom\"/>\n"
                             "  </Style>\n"));
    for (int k = 0; k < int(styleFlags_.size()); ++k)
        writeStyle(k);
    writeText(QStringLiteral(" </Styles>\n"));
    return true;
}

void CExcel::writeStyle(int index)
{
    const quint16 flags = styleFlags_[size_t(index)];
    // Style 0 becomes "s21" and style 2 "s23"; rows and cells add the same offset when they refer
    // to a style.
    QString style = QStringLiteral("  <Style ss:ID=\"s%1\">\n   <Alignment").arg(index + kFirstStyleId);
    // Of several alignment bits the later one in this order wins.
    const char* horizontal = (flags & AlignRight) ? "Right"
        : (flags & AlignLeft)                     ? "Left"
        : (flags & AlignCenter)                   ? "Center"
                                                  : nullptr;
    const char* vertical = (flags & AlignBottom) ? "Bottom"
        : (flags & AlignTop)                     ? "Top"
        : (flags & AlignVCenter)                 ? "Center"
                                                 : nullptr;
    if (horizontal)
        style += QStringLiteral(" ss:Horizontal=\"%1\"").arg(QLatin1StringView(horizontal));
    if (vertical)
        style += QStringLiteral(" ss:Vertical=\"%1\"").arg(QLatin1StringView(vertical));
    if (flags & WrapText)
        style += QStringLiteral(" ss:WrapText=\"1\"");
    style += QStringLiteral("/>\n");
    if (flags & ShortDate)
        style += QStringLiteral("  <NumberFormat ss:Format=\"Short Date\"/>");
    if (flags & ShortTime)
        style += QStringLiteral("  <NumberFormat ss:Format=\"Short Time\"/>");
    if (flags & Currency)
        style += QStringLiteral("  <NumberFormat ss:Format=\"Currency\"/>");
    if (flags & NumberInteger)
        style += QStringLiteral("  <NumberFormat ss:Format=\"0\"/>");
    if (flags & NumberDecimal)
        style += QStringLiteral("  <NumberFormat ss:Format=\"0.00\"/>");
    if (flags & Border) {
        style += QStringLiteral("   <Borders>\n");
        for (const char* side : {"Bottom", "Left", "Right", "Top"})
            style += QStringLiteral("    <Border ss:Position=\"%1\" ss:LineStyle=\"Continuous\" ss:Weight=\"1\"/>\n")
                         .arg(QLatin1StringView(side));
        style += QStringLiteral("   </Borders>\n");
    }
    style += QStringLiteral("   <Font x:Family=\"Swiss\"");
    // With no size given the attribute is left out, and the reading program picks the size.
    if (!styleSizes_[index].isEmpty())
        style += QStringLiteral(" ss:Size=\"%1\"").arg(styleSizes_[index]);
    if (flags & Bold)
        style += QStringLiteral(" ss:Bold=\"1\"");
    if (flags & Underline)
        style += QStringLiteral(" ss:Underline=\"Single\"");
    if (flags & Italic)
        style += QStringLiteral(" ss:Italic=\"1\"");
    style += QStringLiteral("/>\n  </Style>\n");
    writeText(style);
}

void CExcel::BeginWorksheet(const QString& name)
{
    // Read before EndWorksheet clears it.
    const bool wasOpen = worksheetOpen_;
    EndWorksheet();
    if (!IsOpen())
        return;
    // Must be set before the BeginRow calls below, which would otherwise open a sheet themselves.
    worksheetOpen_ = true;
    if (xml_) {
        writeText(QStringLiteral(" <Worksheet ss:Name=\"%1\">\n").arg(Escape(name, true)));
        // The table head needs the column widths, which are added only after this call, so the
        // first BeginRow writes it.
        tableHeadPending_ = true;
        return;
    }
    // CSV has no sheets, so the name stands in a row of its own. BeginRow writes a line feed only
    // when a row is already open: after a sheet that was still open, these two calls leave one
    // blank line above the name.
    if (wasOpen)
        BeginRow(-1, 0);
    BeginRow(-1, 0);
    WriteCell(name, -1, false);
    BeginRow(-1, 0);
}

void CExcel::AddColumnWidth(float points)
{
    // Zero is stored as an empty text and means automatic width; 72.5 is stored as "72.50". Widths
    // must be added between BeginWorksheet and the first row, because starting a sheet clears the
    // list and the first row uses it up.
    columnWidths_.append(points == 0 ? QString() : QString::asprintf("%.2f", double(points)));
}

void CExcel::BeginRow(int style, float height)
{
    if (!IsOpen())
        return;
    if (!worksheetOpen_)
        BeginWorksheet(QStringLiteral("New Sheet"));
    // In CSV a line is ended only when the next row begins or the sheet ends; style and height
    // have no effect.
    if (!xml_) {
        if (rowOpen_)
            writeText(QStringLiteral("\n"));
        rowOpen_ = true;
        return;
    }
    QString text;
    if (tableHeadPending_) {
        // The column count is the number of AddColumnWidth calls. Excel rejects a table with more
        // columns than declared, so each column needs its call, with 0 where no width is wanted.
        text += QStringLiteral("  <Table ss:ExpandedColumnCount=\"%1\">\n").arg(columnWidths_.size());
        for (const QString& width : columnWidths_)
            text += width.isEmpty() ? QStringLiteral("   <Column ss:AutoFitWidth=\"1\"/>\n")
                                    : QStringLiteral("   <Column ss:Width=\"%1\"/>\n").arg(width);
        tableHeadPending_ = false;
    }
    if (rowOpen_)
        text += QStringLiteral("   </Row>\n");
    text += QStringLiteral("   <Row");
    if (style >= 0)
        text += QStringLiteral(" ss:StyleID=\"s%1\"").arg(style + kFirstStyleId);
    if (height != 0)
        text += QString::asprintf(" ss:Height=\"%.2f\"", double(height));
    text += QStringLiteral(">\n");
    writeText(text);
    rowOpen_ = true;
}

bool CExcel::isNumericStyle(int style) const
{
    // Currency does not count here, and an index outside the added styles gives false.
    return style >= 0 && size_t(style) < styleFlags_.size()
        && (styleFlags_[size_t(style)] & (NumberInteger | NumberDecimal));
}

void CExcel::WriteCell(const QString& text, int style, bool asNumber)
{
    if (!IsOpen())
        return;
    if (!xml_) {
        // Text is always quoted, and each cell ends with a comma, the last one of a row included.
        writeText(u'"' + Escape(text, false) + QStringLiteral("\","));
        return;
    }
    const QString escaped = Escape(text, true);
    if (style < 0) {
        writeText(QStringLiteral("    <Cell><Data ss:Type=\"String\">%1</Data></Cell>\n").arg(escaped));
        return;
    }
    // The text is typed as a number only if the caller asks for it and the style has an integer or
    // decimal format; the caller must then pass text that reads as a number.
    const QLatin1StringView type(asNumber && isNumericStyle(style) ? "Number" : "String");
    // The cell's text is put in last, so a "%1" inside it is not taken for a place marker.
    writeText(QStringLiteral("    <Cell ss:StyleID=\"s%1\"><Data ss:Type=\"%2\">%3</Data></Cell>\n")
                  .arg(style + kFirstStyleId)
                  .arg(type, escaped));
}

void CExcel::WriteNumber(double value, int style)
{
    if (!IsOpen())
        return;
    // A cell of the "0.00" format (an amount) holds what it shows, in the
    // CSV file too: "1250.50", not "1250.500000".
    const bool twoDecimals
        = style >= 0 && size_t(style) < styleFlags_.size() && (styleFlags_[size_t(style)] & NumberDecimal);
    // The decimal mark is a point in any locale, so it cannot be mistaken for the CSV comma.
    const QByteArray number = QString::asprintf(twoDecimals ? "%.2f" : "%f", value).toLatin1();
    if (!xml_)
        Write("%s,", number.constData());
    else if (style < 0)
        Write("    <Cell><Data ss:Type=\"Number\">%s</Data></Cell>\n", number.constData());
    else
        Write("    <Cell ss:StyleID=\"s%i\"><Data ss:Type=\"Number\">%s</Data></Cell>\n", style + kFirstStyleId,
            number.constData());
}

void CExcel::WriteInteger(int value, int style)
{
    if (!IsOpen())
        return;
    if (!xml_)
        Write("%i,", value);
    else if (style < 0)
        Write("    <Cell><Data ss:Type=\"Number\">%i</Data></Cell>\n", value);
    else
        Write("    <Cell ss:StyleID=\"s%i\"><Data ss:Type=\"Number\">%i</Data></Cell>\n", style + kFirstStyleId, value);
}

void CExcel::EndWorksheet()
{
    if (!IsOpen())
        return;
    if (worksheetOpen_) {
        if (xml_) {
            QString text;
            // Elements close from the inside out. While the table head is still pending no row was
            // begun and no Table element opened, so none is closed.
            if (rowOpen_)
                text += QStringLiteral("   </Row>\n");
            if (!tableHeadPending_)
                text += QStringLiteral("  </Table>\n");
            text += QStringLiteral(" </Worksheet>\n");
            writeText(text);
            tableHeadPending_ = false;
        } else if (rowOpen_) {
            writeText(QStringLiteral("\n"));
        }
    }
    rowOpen_ = worksheetOpen_ = false;
    columnWidths_.clear();
}

bool CExcel::Close()
{
    // False means that no file was open or that the commit failed. A caller that wants to know
    // must call Close itself, since the destructor cannot pass the result on.
    if (!IsOpen())
        return false;
    EndWorksheet();
    if (xml_)
        writeText(QStringLiteral("</Workbook>\n"));
    const bool written = file_->commit();
    file_.reset();
    return written;
}

// The arguments go out unescaped, so text that may hold markup or quotes belongs in WriteCell.
void CExcel::Write(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const QString text = QString::vasprintf(format, args);
    va_end(args);
    writeText(text);
}

void CExcel::writeText(const QString& text)
{
    if (!IsOpen())
        return;
    QByteArray bytes = Utf8 ? ToUtf8(text) : ToAnsi(text);
    // The file is text: every line feed goes to disk as CR LF.
    bytes.replace('\n', "\r\n");
    file_->write(bytes);
}

QString CExcel::Escape(const QString& text, bool xml)
{
    QString escaped = text;
    if (!xml) {
        // Keeps a cell on one line: a CR LF inside it becomes two spaces. Quotes are doubled, so
        // say "hi" becomes say ""hi"" within the quotes that WriteCell adds.
        escaped.replace(u'\n', u' ').replace(u'\r', u' ');
        return escaped.replace(u'"', QStringLiteral("\"\""));
    }
    // XML 1.0 has no place for control characters other than tab, CR and LF,
    // not even as references: one of them would make the whole file unreadable.
    escaped.removeIf([](QChar c) { return c < u' ' && c != u'\t' && c != u'\r' && c != u'\n'; });
    // The ampersand must come first, because the other replacements insert ampersands of their
    // own: "<" would otherwise end as "&amp;lt;". Line breaks become references, since writeText
    // would turn a bare LF into CR LF.
    escaped.replace(u'&', QStringLiteral("&amp;"))
        .replace(u'<', QStringLiteral("&lt;"))
        .replace(u'>', QStringLiteral("&gt;"))
        .replace(u'"', QStringLiteral("&quot;"))
        .replace(u'\'', QStringLiteral("&apos;"))
        .replace(u'\r', QStringLiteral("&#xD;"))
        .replace(u'\n', QStringLiteral("&#xA;"));
    return escaped;
}
