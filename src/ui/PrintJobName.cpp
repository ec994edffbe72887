#include "ui/PrintJobName.h"

#include "app/CVelmo2App.h"
#include "app/ProductTitle.h"
#include "calendar/CivilDateFormat.h"
#include "platform/Profile.h"
#include "settings/Velmo2Settings.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrintDialog>
#include <QStandardPaths>

namespace {

const QString kFolderKey = QStringLiteral("PrintToFileFolder");

// What may stand in a file name: no folder separators, nothing invisible.
QString plainFileName(const QString& text)
{
    QString plain;
    for (const QChar c : text) {
        if (c == u'/' || c == u'\\')
            plain += u'-';
        else if (c.category() == QChar::Other_Format || c.category() == QChar::Other_Control)
            continue;
        else
            plain += c;
    }
    return plain.simplified();
}

bool isFolder(const QString& path) { return !path.isEmpty() && QFileInfo(path).isDir(); }

} // namespace

QString PrintJobName(const QString& document)
{
    const CVelmo2App* app = AfxGetApp();
    QString synagogue = plainFileName(app ? app->settings.SynagogueName : QString());
    if (synagogue.isEmpty())
        synagogue = plainFileName(GetProductName());
    const QString title = plainFileName(document);
    return title.isEmpty() ? synagogue : QStringLiteral("%1 - %2").arg(synagogue, title);
}

QString DocumentOfPeriod(const QString& document, CivilDate from, CivilDate to)
{
    if (from.day == 1 && from.month == 1 && to.day == 31 && to.month == 12 && from.year <= to.year)
        return from.year == to.year ? QStringLiteral("%1 %2").arg(document).arg(from.year)
                                    : QStringLiteral("%1 %2-%3").arg(document).arg(from.year).arg(to.year);
    return QStringLiteral("%1 %2 - %3").arg(document, FormatCivilDate(from), FormatCivilDate(to));
}

QString DocumentHolding(const QString& document, const QString& holds)
{
    return holds.isEmpty() ? document : QStringLiteral("%1 - %2").arg(document, holds);
}

QString OfferedPrintFile(const QString& jobName)
{
    QString folder = Profile::GetProfileString(kFolderKey);
    if (!isFolder(folder))
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!isFolder(folder))
        folder = QDir::homePath();
    return QDir(folder).filePath(plainFileName(jobName) + QStringLiteral(".pdf"));
}

void OfferPrintFile(QPrintDialog& dialog, const QString& file)
{
    if (auto* box = dialog.findChild<QLineEdit*>(QStringLiteral("filename")))
        box->setText(file);
}

void RememberPrintFolder(const QString& printedFile)
{
    if (!printedFile.isEmpty())
        Profile::WriteProfileString(kFolderKey, QFileInfo(printedFile).absolutePath());
}
