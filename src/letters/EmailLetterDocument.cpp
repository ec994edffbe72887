/*
 * Makes the pieces of an e-mailed letter, which the caller joins. ConvertLetterBody turns the RTF
 * into an HTML fragment and reports its reading direction, which EmailDocumentHead takes as its
 * argument. The statement block follows the direction of the interface instead, so the two can
 * differ within one letter.
 */
#include "letters/EmailLetterDocument.h"

#include "core/LanguageDocument.h"
#include "rtf/RtfException.h"
#include "rtf/RtfHtmlConverter.h"
#include "rtf/RtfInterpreter.h"

std::optional<EmailBody> ConvertLetterBody(const QString& rtf)
{
    using namespace RtfConversionTools;
    RtfInterpreter interpreter;
    try {
        interpreter.ParseRtf(rtf);
    } catch (const RtfException&) {
        // A parse error gives the same empty answer as a missing root, an unsupported document or
        // a failed interpretation, so the caller cannot tell them apart.
        return std::nullopt;
    }
    const RtfGroup* root = interpreter.GetRootGroup();
    if (!root || !RtfInterpreter::IsSupportedDocument(root))
        return std::nullopt;
    const std::unique_ptr<RtfInterpretedDocument> document = interpreter.Interpret(*root);
    if (!document)
        return std::nullopt;
    RtfHtmlConverterSettings settings;
    settings.detectLinks = false;
    settings.spacesAsNbsp = false;
    settings.writeImages = false;
    settings.includeHiddenText = false;
    settings.paragraphsAsDiv = true;
    // The converter is given a bare pointer, so the document must stay alive until Convert has
    // returned.
    RtfHtmlConverter converter(document.get(), settings);
    return EmailBody {converter.Convert(), document->documentDirection == RtfTextDirection::RightToLeft};
}

QString EmailDocumentHead(bool rightToLeftDocument)
{
    // The html tag is left open here so that the dir attribute can still go in; its ">" comes with
    // the last xmlns below.
    QString head = QStringLiteral("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
                                  "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\"><html");
    if (rightToLeftDocument)
        head += QLatin1String(" dir=\"rtl\"");
    head += QLatin1String(" xmlns:v=\"urn:schemas-microsoft-com:vml\""
                          " xmlns:o=\"urn:schemas-microsoft-com:office:office\""
                          " xmlns:w=\"urn:schemas-microsoft-com:office:word\""
                          " xmlns:m=\"http://schemas.microsoft.com/office/2004/12/omml\""
                          " xmlns=\"http://www.w3.org/TR/REC-html40\">"
                          "<head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\" />");
    // The translated text goes into the head unescaped and with no style tag added around it.
    head += Translate(QStringLiteral("Letters"), QStringLiteral("CSS_SCRIPT_REPORT"));
    head += QLatin1String("</head><body>");
    return head;
}

QString EmailDocumentTail() { return QStringLiteral("</body></html>"); }

QString EmailStatementBlock(const QString& statementTable, bool rightToLeftInterface)
{
    // Both cases spell out direction and alignment, so a left-to-right table does not inherit
    // dir="rtl" from the letter around it. The table must already be HTML, as nothing is escaped
    // here.
    return (rightToLeftInterface ? QStringLiteral("<div style=\"text-align:right;direction:rtl;\">")
                                 : QStringLiteral("<div style=\"text-align:left;direction:ltr;\">"))
        + statementTable + QStringLiteral("</div>");
}
