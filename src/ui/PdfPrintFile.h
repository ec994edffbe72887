// A print into a PDF file is written beside the file, under its name with
// ".part" added, and takes the file's name only once its last page is in. A
// run cancelled or stopped half-way so leaves no cut file under the whole
// document's name (a report of 670 pages cancelled at page 540 is no report),
// and a file of that name printed earlier stays whole. Printing on paper is
// left as it is: what went to the printer is printed.
#pragma once

#include <QString>

class QPrinter;

class PdfPrintFile {
public:
    // Points the printer at the part file when it prints into a file.
    explicit PdfPrintFile(QPrinter& printer);
    // A part file not finished is removed.
    ~PdfPrintFile();
    PdfPrintFile(const PdfPrintFile&) = delete;
    PdfPrintFile& operator=(const PdfPrintFile&) = delete;

    // The run prints into a file.
    bool intoFile() const { return !target_.isEmpty(); }
    // The whole run is in the part file, whose painter has ended: it takes
    // the file's name. False when it could not.
    bool finish();
    // What the user is told of a run into a file that did not finish: that
    // nothing was saved, and that an earlier file of the name stays.
    QString notSavedText(bool cancelled) const;

private:
    QString part() const { return target_ + QStringLiteral(".part"); }

    QString target_;
    bool earlierFile_ = false;
    bool finished_ = false;
};
