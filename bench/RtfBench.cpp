// Time of the rich-text pipeline (read, interpret, write HTML) over letters of
// growing size up to 10 MB; the fitted complexity shows it grows linearly.
#include "rtf/RtfHtmlConverter.h"
#include "rtf/RtfInterpreter.h"

#include <benchmark/benchmark.h>

#include <QString>

using namespace RtfConversionTools;

namespace {

// A letter as the Windows editor writes it, its body paragraphs repeated
// until the text has the given size: Hebrew in byte escapes, Unicode
// escapes, groups, colours, bold and bulleted paragraphs.
QString letterOfSize(qsizetype size)
{
    QString rtf
        = QStringLiteral("{\\rtf1\\ansi\\ansicpg1255\\deff0\\nouicompat{\\fonttbl{\\f0\\fnil\\fcharset177 Arial;}"
                         "{\\f1\\fnil\\fcharset0 Calibri;}{\\f2\\fnil\\fcharset2 Symbol;}}\r\n"
                         "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\r\n"
                         "{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1 \r\n");
    const QString paragraphs = QStringLiteral(
        "\\pard\\rtlpar\\qr\\f0\\rtlch\\fs24\\'f9\\'ec\\'e5\\'ed \\b\\'f2\\'ec\\'e9\\'eb\\'ed\\b0  "
        "\\u1488?\\u1489?\\par\r\n"
        "\\pard\\ltrpar\\f1\\fs22 Dear {\\b member}, your {\\cf1 balance} is {\\i\\ul 120.50}\\cf2  shekels.\\par\r\n"
        "{\\pntext\\f2\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf2\\pnindent0{\\pntxtb\\'B7}}\\fi-360\\li720 An item\\par\r\n");
    rtf.reserve(size + paragraphs.size() + 2);
    while (rtf.size() < size)
        rtf += paragraphs;
    rtf += u'}';
    return rtf;
}

void BM_RtfToHtml(benchmark::State& state)
{
    const QString rtf = letterOfSize(state.range(0));
    for (auto _ : state) {
        RtfInterpreter interpreter;
        interpreter.ParseRtf(rtf);
        const auto document = interpreter.Interpret(*interpreter.GetRootGroup());
        const QString html = RtfHtmlConverter(document.get(), RtfHtmlConverterSettings {}).Convert();
        benchmark::DoNotOptimize(html.size());
    }
    state.SetBytesProcessed(state.iterations() * rtf.size());
    state.SetComplexityN(rtf.size());
}
BENCHMARK(BM_RtfToHtml)
    ->Arg(1 << 20)
    ->Arg(5 << 19)
    ->Arg(5 << 20)
    ->Arg(10 << 20)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
