#include "shell/LastReceiptQuestion.h"

#include "core/LanguageDocument.h"
#include "ui/CInputBoxDlg.h"
#include "ui/CMessageBoxDlg.h"

namespace {

QString backupText(const char* key) { return Translate(QStringLiteral("Backup"), QLatin1String(key)); }

} // namespace

std::optional<qint64> AskLastReceiptHandedOut(
    QWidget* parent, const QString& why, qint64 highestKnown, ReceiptsKnownFrom knownFrom)
{
    const bool earlierFile = knownFrom == ReceiptsKnownFrom::EarlierFilesBackups;
    // Those handed out after the last backup are in no copy, so nothing is
    // offered that could lie below them.
    const QString ask = highestKnown > 0
        ? backupText(earlierFile ? "RESTORE_RECEIPTS_ASK_BACKUPS" : "RESTORE_RECEIPTS_ASK_KEPT").arg(highestKnown)
        : backupText("RESTORE_RECEIPTS_ASK");
    const QString prompt = why.isEmpty() ? ask : why + u'\n' + ask;
    for (;;) {
        CInputBoxDlg box(parent);
        if (box.Show(prompt, QString(), QString()) != IDOK)
            return std::nullopt;
        bool number = false;
        const qint64 typed = box.value.trimmed().toLongLong(&number);
        // Where none is known, an office that never handed out a receipt
        // answers 0.
        if (number && typed >= highestKnown && typed >= 0)
            return typed;
        // A refusal that asked for 1 or more where 0 was offered would have
        // an office that handed out none type 1, and its first receipt would
        // be numbered 2.
        const char* refusal = number && typed > 0 ? (earlierFile ? "RESTORE_RECEIPT_NUMBER_BELOW_BACKUPS"
                                                                 : "RESTORE_RECEIPT_NUMBER_BELOW_KEPT")
            : highestKnown > 0                    ? "RESTORE_RECEIPT_NUMBER_REFUSED"
                                                  : "RESTORE_RECEIPT_NUMBER_NOT_WHOLE";
        QString said = backupText(refusal);
        if (number && typed > 0)
            said = said.arg(highestKnown);
        CMessageBoxDlg(parent).Show(said, QString(), CMessageBoxDlg::Ok);
    }
}
