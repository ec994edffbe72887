/*
 * Creates the preview and sets its texts for the current reading direction before handing it to
 * the caller.
 */
#include "seating/SeatPrintPreview.h"

#include "core/LanguageDocument.h"
#include "ui/CPrintPreviewDlg.h"

std::unique_ptr<CPrintPreviewDlg> MakeSeatPrintPreview(QObject* owner)
{
    auto preview = std::make_unique<CPrintPreviewDlg>(owner);
    preview->SetProgramTexts(LanguageDocument::rightToLeft);
    return preview;
}
