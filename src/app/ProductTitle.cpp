/*
 * Builds the titles and captions from the settings and the loaded language. The language code is
 * looked at on each call, so a changed language shows in the next text asked for. Functions that
 * read settings use the application object unchecked, so it must exist by then.
 */
#include "app/ProductTitle.h"

#include "app/CVelmo2App.h"
#include "core/LanguageDocument.h"
#include "settings/Velmo2Settings.h"

namespace {
bool hebrew() { return LanguageDocument::code == u"he"; }
} // namespace

QString GetSynagogueTitlePattern(int format)
{
    switch (format) {
    case 1:
        return hebrew() ? QStringLiteral("בית כנסת %s") : QStringLiteral("Synagogue %s");
    case 2:
        return hebrew() ? QStringLiteral("בית הכנסת %s") : QStringLiteral("%s Synagogue");
    case 3:
        return hebrew() ? QStringLiteral("בית מדרש %s") : QStringLiteral("Seminary %s");
    case 4:
        return hebrew() ? QStringLiteral("בית המדרש %s") : QStringLiteral("%s Seminary");
    default:
        // Format 0 and any unknown number give the name alone.
        return QStringLiteral("%s");
    }
}

QString FormatSynagogueTitle(const QString& name, int format)
{
    QString title = GetSynagogueTitlePattern(format);
    // The inserted name is not searched again, so a "%s" inside it stays as typed. Format 2 with
    // "Beth El" gives "Beth El Synagogue".
    return title.replace(QStringLiteral("%s"), name);
}

QString GetProductName() { return hebrew() ? QStringLiteral("ולמורה 2") : QStringLiteral("Velmora 2"); }

QString GetProductCaption(bool hideWebsite)
{
    if (hideWebsite || QLatin1String(ProductWebsite).isEmpty())
        return GetProductName();
    return GetProductName() + QStringLiteral(" - ") + QLatin1String(ProductWebsite);
}

QString GetSynagogueTitle()
{
    const Velmo2Settings& settings = AfxGetApp()->settings;
    return FormatSynagogueTitle(settings.SynagogueName, settings.Synagogue_Format);
}

QString GetProductCaption()
{
    return GetProductCaption(AfxGetApp()->settings.DefaultReportSettings.HideSoftwareWebsiteUrl);
}

int GetParashaMode() { return AfxGetApp()->settings.Vek_Parsha_Mode; }
