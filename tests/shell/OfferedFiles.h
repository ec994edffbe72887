// The files a window offers when the office prints or exports its list,
// read from the choosers and cancelled: nothing is written.
#pragma once

#include "Journey.h"

#include "ui/CPrintPreviewDlg.h"

#include <QFileDialog>

#include <utility>

// The PDF file the window's print offers: the print dialog is asked for and
// cancelled, and the preview closed.
inline QString offeredPrint(Dialog& window, int print)
{
    QString offered;
    StepsInModal<CPrintPreviewDlg>([&] { QTest::mouseClick(window.item(print), Qt::LeftButton); },
        [&](CPrintPreviewDlg& preview) {
            CPrintPreviewDlg::answerNextPrintDialog({false, 0, 0, QString()});
            preview.pressButton(CPrintPreviewDlg::ID_PRINT);
            offered = CPrintPreviewDlg::lastOfferedFile();
            preview.pressButton(CPrintPreviewDlg::ID_CLOSE);
        });
    return offered;
}

// The folder and the file name the export's chooser offers; it is cancelled.
inline std::pair<QString, QString> offeredExport(Dialog& window, int exportButton)
{
    std::pair<QString, QString> offered;
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!chooser || !chooser->isVisible())
            return;
        watch.stop();
        auto* name = chooser->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        offered = {chooser->directory().absolutePath(), name ? name->text() : QString()};
        chooser->reject();
    });
    watch.start();
    QTest::mouseClick(window.item(exportButton), Qt::LeftButton);
    return offered;
}
