// The name a print job goes by: in the printer's queue, as the PDF's title,
// and as the file the print dialog offers when printing to a file. It must be
// a file name as it stands ("Ohel Yaakov - Members index"): a window title
// with the data file's path offered a file in folders that do not exist, and
// a Hebrew title's invisible direction marks went into the file's name.
#pragma once

#include "calendar/CalendarDate.h"

#include <QString>

class QPrintDialog;

// A name every common file system takes, a FAT or exFAT memory stick's too:
// no folder separators or : * ? " < > |, no control characters or invisible
// marks, no dot or space at its end, and no device name of Windows ("CON",
// "LPT1") before its first dot. "Parasha: Noach" becomes "Parasha - Noach".
QString PortableFileName(const QString& text);

// "<synagogue> - <document>" as a portable file name; the program's name
// stands in for a synagogue without a name, and the synagogue alone for a
// document without a title.
QString PrintJobName(const QString& document);

// A document of a period, named so that the prints of two periods do not
// share a file: "Balance Report 2026" for a whole year (or "2025-2026" for
// whole years), else the period's first and last day in the user's format.
QString DocumentOfPeriod(const QString& document, CivilDate from, CivilDate to);

// A printout named by what it holds ("Monthly Timetable - Tishrei 5785",
// "Seats map - Main hall - with full names"): the prints of two months,
// weeks or kinds do not share a file, so a second print does not offer to
// replace the first.
QString DocumentHolding(const QString& document, const QString& holds);

// The PDF file offered for the job: in the folder last printed into while
// it exists, else the user's documents folder, else the home folder.
QString OfferedPrintFile(const QString& jobName);
// A file of another kind (the suffix, "xml") offered for the job, in the
// same folder: an export of a list is offered where its print is.
QString OfferedFileOfJob(const QString& jobName, const QString& suffix);

// Offers the file in the dialog's file name box (Qt's own offer is built from
// the job name in the home folder, and on some platforms is the bare folder).
void OfferPrintFile(QPrintDialog& dialog, const QString& file);

// Remembers the folder of a file the user printed into, for the next offer.
void RememberPrintFolder(const QString& printedFile);
