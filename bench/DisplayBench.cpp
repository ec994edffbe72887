// One scroll tick of a full-screen text item 5,000 lines long at 1920 x 1080:
// the offset moves and the item repaints by copying rows of its off-screen
// image (over a picture, by drawing the text laid out at render time into
// it). Nothing is laid out during the ticks, so a tick costs the same
// whatever the length of the text.
#include "display/CPresentorItem_RichText.h"
#include "display/CPresentorWnd.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>

namespace {

QString longText(int lines)
{
    QString rtf = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 DejaVu Sans;}}\\f0\\fs24 ");
    for (int i = 1; i <= lines; ++i)
        rtf += QStringLiteral("Line %1 of the memorial list, a name and a date\\par ").arg(i);
    return rtf + QStringLiteral("}");
}

void scrollTicks(benchmark::State& state, bool overPicture)
{
    CPresentorWnd surface;
    surface.SetResolution(1920, 1080, false);
    auto* item = surface.AddRichTextItem(0, 0, 1920, 1080, longText(5000), 0xFFFFFF, 70, 3, 0, false, 0, 0);
    if (overPicture) {
        QImage picture(640, 360, QImage::Format_RGB32);
        picture.fill(QColor(200, 220, 255));
        item->SetBackgroundImage(picture, true, false);
    }
    surface.show();
    if (!item->IsRendered())
        state.SkipWithError("the item could not render its text");
    // The ticks come from the loop below; the item's timer never fires without an event loop.
    for (auto _ : state) {
        item->OnScrollTimer();
        item->repaint();
    }
    state.counters["content_height"] = item->GetContentHeight();
}

void BM_ScrollTick(benchmark::State& state) { scrollTicks(state, false); }
BENCHMARK(BM_ScrollTick)->Unit(benchmark::kMicrosecond);

void BM_ScrollTickOverPicture(benchmark::State& state) { scrollTicks(state, true); }
BENCHMARK(BM_ScrollTickOverPicture)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
