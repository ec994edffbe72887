// Feeds arbitrary text through the reader, the interpreter and the HTML
// converter. Malformed input may only be refused by the reader's own error.
#include "rtf/RtfException.h"
#include "rtf/RtfHtmlConverter.h"
#include "rtf/RtfInterpreter.h"

#include <cstddef>
#include <cstdint>

using namespace RtfConversionTools;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    RtfInterpreter interpreter;
    try {
        interpreter.ParseRtf(text);
    } catch (const RtfException&) {
        return 0;
    }
    if (!interpreter.GetRootGroup())
        __builtin_trap(); // a read without error always leaves a tree
    const auto document = interpreter.Interpret(*interpreter.GetRootGroup());

    RtfHtmlConverterSettings letter;
    RtfHtmlConverter(document.get(), letter).Convert();
    RtfHtmlConverterSettings everything {true, true, true, true, false};
    RtfHtmlConverter(document.get(), everything).Convert();
    return 0;
}
