/*
 * Loads the captions of one language from a Linguist file into a hash and answers Qt's translation
 * lookups from it. Installing first removes what an earlier call installed, then adds Qt's own
 * texts, then the captions. Both translators are held in static pointers, because the application
 * object keeps only a plain pointer to each.
 */
#include "ui/DialogTranslator.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QXmlStreamReader>

#include <memory>

static void initTranslationResources() { Q_INIT_RESOURCE(translations); }

bool DialogTranslator::loadTs(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QXmlStreamReader xml(&file);
    QHash<QString, QString> texts;
    QString context, source, translation;
    bool unfinished = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto name = xml.name();
            if (name == QLatin1String("name"))
                context = xml.readElementText();
            else if (name == QLatin1String("message")) {
                source.clear();
                translation.clear();
                unfinished = false;
            } else if (name == QLatin1String("source"))
                source = xml.readElementText();
            else if (name == QLatin1String("translation")) {
                // The attributes are read first, because readElementText moves the reader on to
                // the end tag.
                const QString type = xml.attributes().value(QLatin1String("type")).toString();
                unfinished = type == QLatin1String("unfinished") || type == QLatin1String("obsolete")
                    || type == QLatin1String("vanished");
                translation = xml.readElementText();
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("message")) {
            // The entry is stored at the end of the message, when source, text and state are all
            // known. A message repeated under the same context and source replaces the earlier
            // one.
            if (!unfinished && !translation.isEmpty())
                texts.insert(context + QLatin1Char('\n') + source, translation);
        }
    }
    // The table is replaced only after the whole file has parsed, so a failed load leaves the
    // former texts as they were.
    if (xml.hasError())
        return false;
    texts_ = std::move(texts);
    return true;
}

QString DialogTranslator::translate(const char* context, const char* sourceText, const char*, int) const
{
    // A missing key gives a null string, on which Qt asks the next translator and in the end shows
    // the source text.
    return texts_.value(QString::fromUtf8(context) + QLatin1Char('\n') + QString::fromUtf8(sourceText));
}

// Qt's own texts (an edit box's menu, the file and colour choosers) come from
// the translations Qt installs beside itself.
static std::unique_ptr<QTranslator> qtTranslation(const QString& languageCode)
{
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral("qtbase_") + languageCode, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return nullptr;
    return translator;
}

bool installDialogTranslations(const QString& languageCode)
{
    initTranslationResources();
    static std::unique_ptr<DialogTranslator> installed;
    static std::unique_ptr<QTranslator> installedQt;
    for (QTranslator* translator : {static_cast<QTranslator*>(installed.get()), installedQt.get()}) {
        if (translator)
            QCoreApplication::removeTranslator(translator);
    }
    installed.reset();
    installedQt.reset();
    if (languageCode.isEmpty() || languageCode == QLatin1String("en"))
        return false;
    installedQt = qtTranslation(languageCode);
    if (installedQt)
        QCoreApplication::installTranslator(installedQt.get());
    auto translator = std::make_unique<DialogTranslator>();
    if (!translator->loadTs(QStringLiteral(":/translations/velmora2_%1.ts").arg(languageCode)))
        return false;
    // Qt searches the translator installed last first, so these captions come before Qt's own
    // texts. Moving the pointer afterwards leaves the object at the address Qt was given.
    QCoreApplication::installTranslator(translator.get());
    installed = std::move(translator);
    return true;
}
