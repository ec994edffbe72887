/*
 * Builds the names of print jobs and their files, and remembers the folder last printed into.
 * PrintJobName joins the synagogue's name and a document title, both passed through
 * PortableFileName; DocumentOfPeriod and DocumentHolding extend a title with its dates or
 * contents. OfferedFileOfJob places a job name in the folder that RememberPrintFolder stored, and
 * OfferPrintFile writes a path into the print dialog.
 */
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

bool isFolder(const QString& path) { return !path.isEmpty() && QFileInfo(path).isDir(); }

bool isHebrewLetter(QChar c) { return c >= u'\u05D0' && c <= u'\u05EA'; }

// Windows keeps these names for devices, whatever follows them after a dot.
bool isDeviceName(const QString& stem)
{
    static const QStringList devices {QStringLiteral("CON"), QStringLiteral("PRN"), QStringLiteral("AUX"),
        QStringLiteral("NUL")};
    const QString name = stem.trimmed().toUpper();
    if (devices.contains(name))
        return true;
    // COM1 to COM9 and LPT1 to LPT9 match; "COM10" has five characters and passes.
    return name.size() == 4 && (name.startsWith(QLatin1String("COM")) || name.startsWith(QLatin1String("LPT")))
        && name[3] >= u'1' && name[3] <= u'9';
}

} // namespace

QString PortableFileName(const QString& text)
{
    QString name;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // At either end of the text the neighbour is a null QChar, neither space nor letter, so a
        // closing "Title:" becomes "Title-".
        const QChar before = i > 0 ? text[i - 1] : QChar();
        const QChar after = i + 1 < text.size() ? text[i + 1] : QChar();
        switch (c.unicode()) {
        case u'/':
        case u'\\':
        case u'|':
        case u':':
            // "Parasha: Noach" reads "Parasha - Noach"; "1/2026" reads "1-2026".
            name += !before.isSpace() && after.isSpace() ? QStringLiteral(" -") : QStringLiteral("-");
            break;
        case u'"':
            // Hebrew abbreviations keep their gershayim ("חוה״מ"); a quotation its single marks.
            name += isHebrewLetter(before) && isHebrewLetter(after) ? QChar(u'\u05F4') : QChar(u'\'');
            break;
        case u'<':
        case u'>':
        case u'?':
        case u'*':
            break;
        default:
            // Invisible format characters, such as direction marks, and control characters that
            // are not spaces are dropped.
            if (c.isSpace())
                name += u' '; // a line break or a tab of a title
            else if (c.category() != QChar::Other_Format && c.category() != QChar::Other_Control)
                name += c;
        }
    }
    name = name.simplified();
    // Windows does not keep a dot or space at the end of a name. The loop takes mixed endings too:
    // "Report. ." becomes "Report".
    while (name.endsWith(u'.') || name.endsWith(u' '))
        name.chop(1);
    const qsizetype dot = name.indexOf(u'.');
    // The underscore goes before the first dot, since the part up to there makes the device name:
    // "con.txt" becomes "con_.txt", "NUL" becomes "NUL_".
    if (isDeviceName(name.left(dot < 0 ? name.size() : dot)))
        name.insert(dot < 0 ? name.size() : dot, u'_');
    return name;
}

QString PrintJobName(const QString& document)
{
    const CVelmo2App* app = AfxGetApp();
    QString synagogue = PortableFileName(app ? app->settings.SynagogueName : QString());
    if (synagogue.isEmpty())
        synagogue = PortableFileName(GetProductName());
    const QString title = PortableFileName(document);
    // Both values go in with one arg call, so a "%2" inside the synagogue's name is not taken for
    // a place to fill.
    return title.isEmpty() ? synagogue : QStringLiteral("%1 - %2").arg(synagogue, title);
}

QString DocumentOfPeriod(const QString& document, CivilDate from, CivilDate to)
{
    // Whole calendar years are named by year alone: 1 January 2025 to 31 December 2026 gives
    // "2025-2026". Any other period shows both dates.
    if (from.day == 1 && from.month == 1 && to.day == 31 && to.month == 12 && from.year <= to.year)
        return from.year == to.year ? QStringLiteral("%1 %2").arg(document).arg(from.year)
                                    : QStringLiteral("%1 %2-%3").arg(document).arg(from.year).arg(to.year);
    return QStringLiteral("%1 %2 - %3").arg(document, FormatCivilDate(from), FormatCivilDate(to));
}

QString DocumentHolding(const QString& document, const QString& holds)
{
    return holds.isEmpty() ? document : QStringLiteral("%1 - %2").arg(document, holds);
}

QString OfferedPrintFile(const QString& jobName) { return OfferedFileOfJob(jobName, QStringLiteral("pdf")); }

QString OfferedFileOfJob(const QString& jobName, const QString& suffix)
{
    QString folder = Profile::GetProfileString(kFolderKey);
    // The remembered folder may be unset or gone by now; the documents folder comes next, then the
    // home folder.
    if (!isFolder(folder))
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!isFolder(folder))
        folder = QDir::homePath();
    return QDir(folder).filePath(PortableFileName(jobName) + u'.' + suffix);
}

void OfferPrintFile(QPrintDialog& dialog, const QString& file)
{
    // The field is found by its object name; a dialog without one stays unchanged.
    if (auto* box = dialog.findChild<QLineEdit*>(QStringLiteral("filename")))
        box->setText(file);
}

void RememberPrintFolder(const QString& printedFile)
{
    // An empty name means no file was printed, and the folder remembered before stays.
    if (!printedFile.isEmpty())
        Profile::WriteProfileString(kFolderKey, QFileInfo(printedFile).absolutePath());
}
