// Feeds arbitrary bytes to the metafile pictures of rich text: bytes that
// begin like rich text go through the whole road to a text document, with its
// pictures drawn; any other bytes are drawn as a WMF and as an EMF. Nothing
// may crash, hang or come back other than as a drawing or no drawing.
#include "rtf/RtfMetafile.h"
#include "rtf/RtfTextDocumentBuilder.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>

using namespace RtfConversionTools;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    if (bytes.startsWith("{\\rtf")) {
        QTextDocument document;
        RtfTextDocumentBuilder::Load(&document, QString::fromUtf8(bytes));
        return 0;
    }
    const QSizeF pictureSize(120, 60);
    RtfMetafile::Render(RtfImageFormat::Wmf, bytes, pictureSize);
    RtfMetafile::Render(RtfImageFormat::Emf, bytes, pictureSize);
    return 0;
}
