/*
 * Writes report tables as HTML onto the end of the caller's string. The caller sets the public row
 * flags and adds cells; the first cell opens the row and, if needed, the table. The flags are read
 * when the row starts and again for each cell, so they must be set before the first cell and left
 * alone until CloseRow clears them. Styles are loaded once, in the constructor, and separators
 * between them are decided from the text already written.
 */
#include "letters/HtmlReportFormat.h"

#include "core/LanguageDocument.h"
#include "core/TextQuoting.h"
#include "platform/FormatC.h"

#include <cstdarg>
#include <utility>

CLetterMainDlg::HtmlReportFormat::HtmlReportFormat(QString& output) : output_(output)
{
    const LanguageSection texts = FindLanguageSection(QStringLiteral("Letters"));
    const auto style = [&](const char* key) { return texts.TranslateInSection(QLatin1String(key)); };
    table_ = style("CSS_TABLE");
    header_ = style("CSS_TABLE_TR_HEADER");
    footer_ = style("CSS_TABLE_TR_FOOTER");
    data_ = style("CSS_TABLE_TR_DATA");
    dataAlt_ = style("CSS_TABLE_TR_DATAALT");
    cell_ = style("CSS_TABLE_TD");
    headerCell_ = style("CSS_TABLE_TR_HEADER_TD");
    firstCell_ = style("CSS_TABLE_TR_FIRST_TD");
    lastCell_ = style("CSS_TABLE_TR_LAST_TD");
    footerCell_ = style("CSS_TABLE_TR_FOOTER_TD");
    warning_ = style("CSS_TABLE_WARNING");
    good_ = style("CSS_TABLE_GOOD");
    bold_ = style("CSS_TABLE_BOLD");
}

// May still append closing tags, so the output string must outlive this object.
CLetterMainDlg::HtmlReportFormat::~HtmlReportFormat() { EndTable(); }

void CLetterMainDlg::HtmlReportFormat::BeginRow()
{
    if (!tableOpen_) {
        output_ += QStringLiteral("<table class=\"Report\" style=\"%1\">").arg(table_);
        tableOpen_ = true;
    }
    // CloseRow also clears the flags, so those of a new row count only when they are set after the
    // previous row was closed.
    if (rowOpen_)
        CloseRow();
    rowOpen_ = true;
    QStringList words;
    if (headerRow)
        words << QStringLiteral("Header");
    if (footerRow)
        words << QStringLiteral("Footer");
    // First and Last are added to a row of any kind: a header that opens the table gets "Header
    // First".
    if (!headerRow && !footerRow)
        words << (alternate_ ? QStringLiteral("DataAlt") : QStringLiteral("Data"));
    if (firstRow)
        words << QStringLiteral("First");
    if (lastRow)
        words << QStringLiteral("Last");
    output_ += QStringLiteral("<tr class=\"%1\" style=\"").arg(words.join(u' '));
    // With both flags set the header style wins, although the class names both kinds.
    AppendStyle(headerRow ? header_ : footerRow ? footer_ : alternate_ ? dataAlt_ : data_);
    output_ += QStringLiteral("\">");
}

void CLetterMainDlg::HtmlReportFormat::CloseRow()
{
    if (rowOpen_) {
        output_ += QStringLiteral("</tr>");
        rowOpen_ = false;
    }
    headerRow = footerRow = firstRow = lastRow = false;
    // Header rows flip the shading as well, so the first data row after a single header is a
    // DataAlt row.
    alternate_ = !alternate_;
}

void CLetterMainDlg::HtmlReportFormat::AddCell(int marks, const QString& text)
{
    if (!rowOpen_)
        BeginRow();
    // Appended piece by piece: a statement writes tens of thousands of cells.
    output_ += QLatin1String("<td class=\"");
    const char* separator = "";
    // The separator stays empty until a word is written: marks 5 (Warning and Bold) give "Warning
    // Bold", and marks 0 give an empty class.
    for (const auto& [mark, word] : {std::pair {Warning, "Warning"}, {Good, "Good"}, {Bold, "Bold"}}) {
        if (marks & mark) {
            output_ += QLatin1String(separator);
            output_ += QLatin1String(word);
            separator = " ";
        }
    }
    output_ += QLatin1String("\" style=\"");
    // The order matters: in an inline style the later of two equal properties normally wins, so
    // marks override the row's kind, and that overrides the general cell style.
    AppendStyle(cell_);
    if (headerRow)
        AppendStyle(headerCell_);
    if (firstRow)
        AppendStyle(firstCell_);
    if (lastRow)
        AppendStyle(lastCell_);
    if (footerRow)
        AppendStyle(footerCell_);
    if (marks & Warning)
        AppendStyle(warning_);
    if (marks & Good)
        AppendStyle(good_);
    if (marks & Bold)
        AppendStyle(bold_);
    output_ += QLatin1String("\">");
    output_ += HtmlEscape(text);
    output_ += QLatin1String("</td>");
}

void CLetterMainDlg::HtmlReportFormat::AddCellFormat(int marks, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // The finished text is escaped in AddCell, so the arguments must be passed unescaped.
    const QString text = FormatCV(format, args);
    va_end(args);
    AddCell(marks, text);
}

// Reads the output backwards: blanks and whole comments are passed over; a
// quote (the start of the attribute) or a ";" needs nothing more.
bool CLetterMainDlg::HtmlReportFormat::needsSeparator() const
{
    for (qsizetype at = output_.size() - 1; at >= 0; --at) {
        const QChar c = output_.at(at);
        if (c == u' ')
            continue;
        if (c == u'"' || c == u';')
            return false;
        if (c == u'/' && at > 0 && output_.at(at - 1) == u'*') {
            const qsizetype open = output_.lastIndexOf(QLatin1String("/*"), at - 2);
            if (open < 0)
                return false;
            at = open;
            continue;
        }
        return true;
    }
    return false;
}

void CLetterMainDlg::HtmlReportFormat::AppendStyle(const QString& fragment)
{
    // This looks only at the text before the fragment, so an empty fragment after "color:red"
    // still adds a ";", which CSS accepts; the next call then adds none.
    if (needsSeparator())
        output_ += u';';
    output_ += fragment;
}

void CLetterMainDlg::HtmlReportFormat::EndTable()
{
    if (!tableOpen_)
        return;
    if (rowOpen_)
        CloseRow();
    output_ += QStringLiteral("</table>");
    tableOpen_ = false;
    // Sets up the next table to start like the first. This must follow CloseRow, which flips the
    // shading and clears firstRow.
    alternate_ = false;
    firstRow = true;
}
