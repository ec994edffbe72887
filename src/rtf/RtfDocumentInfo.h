// The information block of a document ({\info}).
#pragma once

#include <QString>

namespace RtfConversionTools {

struct RtfTimestamp {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    friend bool operator==(const RtfTimestamp&, const RtfTimestamp&) = default;
};

struct RtfDocumentInfo {
    int id = 0;
    int version = 0;
    int revision = 0;
    QString title, subject, author, manager, company, operator_, category, keywords, comment;
    QString documentComment;
    QString hyperlinkBase;
    RtfTimestamp creationTime, revisionTime, printTime, backupTime;
    int pageCount = 0;
    int wordCount = 0;
    int characterCount = 0;
    int editingMinutes = 0;

    // Numbers and timestamps back to 0; the texts keep their values.
    void Reset()
    {
        id = version = revision = 0;
        pageCount = wordCount = characterCount = editingMinutes = 0;
        creationTime = revisionTime = printTime = backupTime = RtfTimestamp();
    }
};

// A user property of the document; this system reads them and keeps none.
struct RtfDocumentProperty { };

} // namespace RtfConversionTools
