#include "ui/FileFilters.h"

#include "core/LanguageDocument.h"

namespace {

// A language file without the key (an older one of the user's own) names
// the kind in English, so that no filter is a bare pattern.
QString filter(const char* key, const char* english, const QString& patterns)
{
    QString name = Translate(QStringLiteral("Global"), QLatin1String(key));
    if (name.isEmpty())
        name = QString::fromLatin1(english);
    // In a right-to-left name the bracketed patterns would be torn apart by the
    // bidi algorithm ("jpg *.gif.*"); a left-to-right mark before the bracket
    // keeps them one run, and the file dialog still finds them in the brackets.
    if (name.isRightToLeft())
        return QStringLiteral("%1 \u200E(%2)").arg(name, patterns);
    return QStringLiteral("%1 (%2)").arg(name, patterns);
}

QString allFiles() { return filter("FILTER_ALL_FILES", "All Files", QStringLiteral("*")); }

} // namespace

QString PictureFileFilters()
{
    return QStringList {
        filter("FILTER_ALL_PICTURES", "All Pictures", QStringLiteral("*.jpg *.gif *.bmp *.png")),
        filter("FILTER_BMP", "Windows Bitmap Pictures (BMP)", QStringLiteral("*.bmp")),
        filter("FILTER_JPEG", "Joint Photographic Experts Group (JPEG)", QStringLiteral("*.jpg")),
        filter("FILTER_GIF", "Graphics Interchange Format (GIF)", QStringLiteral("*.gif")),
        filter("FILTER_PNG", "Portable Network Graphics (PNG)", QStringLiteral("*.png")),
        allFiles(),
    }.join(QStringLiteral(";;"));
}

QStringList SpreadsheetFileFilters(bool bothCsvKinds)
{
    QStringList filters {filter("FILTER_EXCEL_XML", "Excel XML Spreadsheet (XML)", QStringLiteral("*.xml"))};
    if (bothCsvKinds)
        filters << filter("FILTER_CSV_UTF8", "Comma-separated Values UTF-8 (CSV)", QStringLiteral("*.csv"));
    filters << filter("FILTER_CSV", "Comma-separated Values (CSV)", QStringLiteral("*.csv"));
    return filters;
}

QString DatabaseFileFilters()
{
    return QStringList {filter("FILTER_DATABASE", "Velmora 2 database file (dat)", QStringLiteral("*.dat")), allFiles()}
        .join(QStringLiteral(";;"));
}
