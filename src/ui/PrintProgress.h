// The progress of a printing run, over the print preview: how far the pages
// are counted or printed, with Cancel. It stands at once, since a run's length
// is known only as it goes, and keeps the rest of the program from the user
// meanwhile; each step lets the user's Cancel in, between two pages.
#pragma once

#include "platform/WinTypes.h"

#include <QString>

#include <memory>

class QProgressDialog;
class QWidget;

class PrintProgress {
public:
    PrintProgress(QWidget* over, const QString& title, bool rightToLeft);
    ~PrintProgress();
    PrintProgress(const PrintProgress&) = delete;
    PrintProgress& operator=(const PrintProgress&) = delete;

    // While the pages are counted: how many are found so far. False once
    // the user cancelled.
    bool counting(int pagesFound);
    // Before a page goes to the printer: the page, of the document's pages,
    // and the pages of the run printed so far. False once the user cancelled.
    bool printing(int page, int pages, int done, int runPages);
    bool cancelled() const;
    QProgressDialog* window() const { return dialog_.get(); }

private:
    bool step(const QString& label);

    std::unique_ptr<QProgressDialog> dialog_;
};
