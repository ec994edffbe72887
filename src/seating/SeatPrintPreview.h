// The print preview of the seating printouts, its toolbar in the UI's
// language and direction.
#pragma once

#include <memory>

class CPrintPreviewDlg;
class QObject;

std::unique_ptr<CPrintPreviewDlg> MakeSeatPrintPreview(QObject* owner);
