// A small streaming writer of spreadsheet files for the list exports: an
// Excel 2003 XML spreadsheet (SpreadsheetML), or comma-separated text when
// the file name ends in ".csv". Styles are added before the file is opened;
// then worksheets, rows and cells are written in order. Lines end in CR LF.
//
// The file is written under a temporary name and takes its place only when
// Close succeeds, so a failed export never leaves a half file behind.
#pragma once

#include "core/UserFile.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class CExcel {
public:
    // Style flags (one style per AddColumnStyle call).
    enum : quint16 {
        AlignCenter = 0x0001,
        AlignLeft = 0x0002,
        AlignRight = 0x0004,
        AlignTop = 0x0008,
        AlignVCenter = 0x0010,
        AlignBottom = 0x0020,
        WrapText = 0x0040,
        Border = 0x0080,
        Bold = 0x0100,
        Underline = 0x0200,
        Italic = 0x0400,
        NumberInteger = 0x0800, // "0"
        NumberDecimal = 0x1000, // "0.00"
        ShortDate = 0x2000,
        ShortTime = 0x4000,
        Currency = 0x8000,
    };

    CExcel();
    ~CExcel();
    CExcel(const CExcel&) = delete;
    CExcel& operator=(const CExcel&) = delete;

    // UTF-8 with a byte-order mark; false writes the ANSI code page without
    // one (CSV only: XML is always UTF-8). Set before Open.
    bool Utf8 = true;

    // Returns the new style's index; sizeText is the font size ("" for none).
    int AddColumnStyle(quint16 flags, const QString& sizeText);
    // Closes a file already open; true when the new file was created.
    bool Open(const QString& path);
    bool IsOpen() const { return file_ != nullptr; }
    bool IsXml() const { return xml_; }
    void BeginWorksheet(const QString& name);
    // Width in points, 0 = fit to the contents. After BeginWorksheet, before the first row.
    void AddColumnWidth(float points);
    void BeginRow(int style = -1, float height = 0);
    void WriteCell(const QString& text, int style = -1, bool asNumber = false);
    void WriteNumber(double value, int style = -1);
    void WriteInteger(int value, int style = -1);
    void EndWorksheet();
    // Ends the workbook and puts the file in place; false when the file could
    // not be written (the previous file of that name is then left as it was).
    bool Close();

    // printf-style text (QString::asprintf: "%s" takes UTF-8), written as is.
    void Write(const char* format, ...);

    // The text as a cell's content: XML entities, or CSV with line breaks as
    // blanks and quotes doubled.
    static QString Escape(const QString& text, bool xml);

private:
    void writeText(const QString& text);
    void writeStyle(int index);
    bool isNumericStyle(int style) const;

    QString fileName_;
    std::unique_ptr<UserFile> file_;
    bool xml_ = true;
    QStringList styleSizes_;
    QStringList columnWidths_;
    std::vector<quint16> styleFlags_;
    bool tableHeadPending_ = false;
    bool worksheetOpen_ = false;
    bool rowOpen_ = false;
};
