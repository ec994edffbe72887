// The writer of the HTML tables that e-mailed letters carry: rows and cells
// appended to a text, each with class words for its kind and the inline
// styles of the language file's "Letters" section, so that each language
// styles its own tables.
#pragma once

#include "letters/CLetterMainDlg.h"

#include <QString>

class CLetterMainDlg::HtmlReportFormat {
public:
    enum CellMark : int { Warning = 1, Good = 2, Bold = 4 };

    // Everything is appended to the output, which the caller owns.
    explicit HtmlReportFormat(QString& output);
    virtual ~HtmlReportFormat();
    HtmlReportFormat(const HtmlReportFormat&) = delete;
    HtmlReportFormat& operator=(const HtmlReportFormat&) = delete;

    // Starts a row of the kind the row flags say, opening the table first
    // and closing the open row.
    void BeginRow();
    // Ends the open row, clears the row flags and flips the alternate rows.
    void CloseRow();
    void AddCell(int marks, const QString& text);
    void AddCellFormat(int marks, const char* format, ...);
    // Appends a style fragment, with a ";" before it when the style written
    // so far needs one.
    void AppendStyle(const QString& fragment);
    void EndTable();

    bool headerRow = false;
    bool footerRow = false;
    bool firstRow = true;
    bool lastRow = false;

private:
    bool needsSeparator() const;

    QString& output_;
    bool tableOpen_ = false;
    bool rowOpen_ = false;
    bool alternate_ = false;
    QString table_, header_, footer_, data_, dataAlt_, cell_, headerCell_, firstCell_, lastCell_, footerCell_, warning_,
        good_, bold_;
};
