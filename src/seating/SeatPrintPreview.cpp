#include "seating/SeatPrintPreview.h"

#include "core/LanguageDocument.h"
#include "ui/CPrintPreviewDlg.h"

namespace {
constexpr DWORD kRightToLeftLayout = 0x500000;
}

std::unique_ptr<CPrintPreviewDlg> MakeSeatPrintPreview(QObject* owner)
{
    auto preview = std::make_unique<CPrintPreviewDlg>(owner);
    QStringList texts;
    for (const char* key : {"PRINT_PREVIEW", "DO_PRINT", "NEXT_PAGE", "PREV_PAGE", "ONE_PAGE", "TWO_PAGES", "ZOOM_IN",
             "ZOOM_OUT", "CLOSE", "PAGES_DESC", "PRINT_LANDSCAPE"})
        texts << Translate(QStringLiteral("PrintPreview"), QString::fromLatin1(key));
    preview->SetTexts(LanguageDocument::rightToLeft ? kRightToLeftLayout : 0, texts);
    return preview;
}
