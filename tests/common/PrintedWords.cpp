#include "PrintedWords.h"

#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <algorithm>
#include <map>

namespace {

// Half a point: the rounding between a drawing's pixels and the PDF's points,
// and the kerning of letters that touch.
constexpr double kSlack = 0.5;
// pdftohtml measures at this zoom, so that its whole-number sizes come in
// thirds of a point.
constexpr double kSizeZoom = 3;

double attribute(const QXmlStreamReader& xml, const char* name)
{
    return xml.attributes().value(QLatin1String(name)).toDouble();
}

std::vector<PrintedPage> readWordBoxes(const QString& pdf)
{
    QXmlStreamReader xml(RunPdfTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox-layout"), pdf, "-"}));
    std::vector<PrintedPage> pages;
    int line = -1;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("page")) {
            pages.push_back({QSizeF(attribute(xml, "width"), attribute(xml, "height")), {}});
            line = -1;
        } else if (xml.name() == QLatin1String("line"))
            ++line;
        else if (xml.name() == QLatin1String("word") && !pages.empty()) {
            PrintedWord word;
            word.box = QRectF(QPointF(attribute(xml, "xMin"), attribute(xml, "yMin")),
                QPointF(attribute(xml, "xMax"), attribute(xml, "yMax")));
            word.line = std::max(line, 0);
            // Ligatures ("ﬁ") read back as the letters they join.
            word.text = xml.readElementText().normalized(QString::NormalizationForm_KC);
            pages.back().words.push_back(word);
        }
    }
    return pages;
}

// A run of text of one size as pdftohtml gives it, in points.
struct SizedRun {
    QRectF box;
    double points;
};

// pdftotext gives no sizes; pdftohtml gives a size to every run of text.
std::vector<std::vector<SizedRun>> readTextSizes(const QString& pdf)
{
    QXmlStreamReader xml(RunPdfTool(QStringLiteral("pdftohtml"),
        {"-xml", "-i", "-q", "-nomerge", "-stdout", "-zoom", QString::number(kSizeZoom), pdf}));
    std::vector<std::vector<SizedRun>> pages;
    std::map<QString, double> sizes;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("page"))
            pages.emplace_back();
        else if (xml.name() == QLatin1String("fontspec"))
            sizes[xml.attributes().value(QLatin1String("id")).toString()] = attribute(xml, "size") / kSizeZoom;
        else if (xml.name() == QLatin1String("text") && !pages.empty()) {
            const QRectF box(attribute(xml, "left"), attribute(xml, "top"), attribute(xml, "width"),
                attribute(xml, "height"));
            pages.back().push_back(
                {QRectF(box.topLeft() / kSizeZoom, box.size() / kSizeZoom),
                    sizes[xml.attributes().value(QLatin1String("font")).toString()]});
        }
    }
    return pages;
}

double area(const QRectF& box) { return box.isValid() ? box.width() * box.height() : 0; }

// The size of the run the word shares most of its box with.
double sizeOf(const PrintedWord& word, const std::vector<SizedRun>& runs)
{
    double best = 0;
    double points = 0;
    for (const SizedRun& run : runs) {
        const double shared = area(run.box.intersected(word.box));
        if (shared > best) {
            best = shared;
            points = run.points;
        }
    }
    return points;
}

std::string describe(const PrintedWord& word)
{
    return QStringLiteral("\"%1\" (%2,%3 to %4,%5, %6 pt)")
        .arg(word.text)
        .arg(word.box.left(), 0, 'f', 1)
        .arg(word.box.top(), 0, 'f', 1)
        .arg(word.box.right(), 0, 'f', 1)
        .arg(word.box.bottom(), 0, 'f', 1)
        .arg(word.points, 0, 'f', 1)
        .toStdString();
}

bool overprint(const PrintedWord& a, const PrintedWord& b)
{
    const QRectF shared = a.box.intersected(b.box);
    return shared.width() > kSlack && shared.height() > std::min(a.box.height(), b.box.height()) / 4;
}

bool standsInside(const QRectF& word, const QRectF& room)
{
    return word.left() >= room.left() - kSlack && word.right() <= room.right() + kSlack
        && word.top() >= room.top() - kSlack && word.bottom() <= room.bottom() + kSlack;
}

void overprintFaults(int page, const PrintedPage& printed, std::vector<std::string>& faults)
{
    std::vector<const PrintedWord*> byTop;
    for (const PrintedWord& word : printed.words)
        byTop.push_back(&word);
    std::sort(byTop.begin(), byTop.end(), [](auto* a, auto* b) { return a->box.top() < b->box.top(); });
    for (size_t i = 0; i < byTop.size(); ++i)
        for (size_t j = i + 1; j < byTop.size() && byTop[j]->box.top() < byTop[i]->box.bottom(); ++j)
            if (overprint(*byTop[i], *byTop[j]))
                faults.push_back("page " + std::to_string(page + 1) + ": " + describe(*byTop[i]) + " overprints "
                    + describe(*byTop[j]));
}

// The cell holding most of the word; none for a word outside the table.
const PrintedCell* cellOf(const PrintedWord& word, int page, const std::vector<PrintedCell>& cells)
{
    const PrintedCell* best = nullptr;
    double most = 0;
    for (const PrintedCell& cell : cells) {
        const double shared = cell.page == page ? area(cell.box.intersected(word.box)) : 0;
        if (shared > most) {
            most = shared;
            best = &cell;
        }
    }
    return best;
}

void placeFaults(
    int page, const PrintedPage& printed, const std::vector<PrintedCell>& cells, std::vector<std::string>& faults)
{
    const QRectF sheet(QPointF(0, 0), printed.size);
    const std::string where = "page " + std::to_string(page + 1) + ": ";
    for (const PrintedWord& word : printed.words) {
        if (!standsInside(word.box, sheet))
            faults.push_back(where + describe(word) + " runs off the page");
        if (const PrintedCell* cell = cellOf(word, page, cells); cell && !standsInside(word.box, cell->box))
            faults.push_back(where + describe(word) + " runs out of its cell");
        if (word.points > 0 && word.points < kLegiblePoints - 0.1)
            faults.push_back(where + describe(word) + " is smaller than " + std::to_string(int(kLegiblePoints))
                + " pt");
    }
}

} // namespace

QString RunPdfTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

int PdfPageCount(const QString& pdf)
{
    const auto match
        = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(RunPdfTool(QStringLiteral("pdfinfo"), {pdf}));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

QString PdfPageText(const QString& pdf, int page)
{
    return RunPdfTool(QStringLiteral("pdftotext"),
        {"-f", QString::number(page), "-l", QString::number(page), "-layout", pdf, "-"});
}

QStringList PdfPageTexts(const QString& pdf)
{
    QStringList texts;
    for (int page = 1, count = PdfPageCount(pdf); page <= count; ++page)
        texts << PdfPageText(pdf, page);
    return texts;
}

QString PrintedPage::text() const
{
    QString text;
    for (size_t i = 0; i < words.size(); ++i) {
        if (i > 0)
            text += words[i].line == words[i - 1].line ? u' ' : u'\n';
        text += words[i].text;
    }
    return text;
}

std::vector<PrintedWord> PrintedPage::find(const QString& word) const
{
    std::vector<PrintedWord> found;
    std::copy_if(
        words.begin(), words.end(), std::back_inserter(found), [&](const PrintedWord& w) { return w.text == word; });
    return found;
}

PrintedWords readPdfWords(const QString& pdf)
{
    PrintedWords printed {pdf, readWordBoxes(pdf)};
    const auto sizes = readTextSizes(pdf);
    for (size_t page = 0; page < printed.pages.size() && page < sizes.size(); ++page)
        for (PrintedWord& word : printed.pages[page].words)
            word.points = sizeOf(word, sizes[page]);
    return printed;
}

std::vector<std::string> legibilityFaults(const PrintedWords& printed, const std::vector<PrintedCell>& cells)
{
    if (printed.pages.empty())
        return {"no printed pages in " + printed.file.toStdString()};
    std::vector<std::string> faults;
    for (size_t page = 0; page < printed.pages.size(); ++page) {
        overprintFaults(int(page), printed.pages[page], faults);
        placeFaults(int(page), printed.pages[page], cells, faults);
    }
    return faults;
}

::testing::AssertionResult PrintsLegibly(const PrintedWords& printed, const std::vector<PrintedCell>& cells)
{
    const std::vector<std::string> faults = legibilityFaults(printed, cells);
    if (faults.empty())
        return ::testing::AssertionSuccess();
    // The first faults show the pattern; thousands would bury it.
    constexpr size_t kShown = 25;
    auto failure = ::testing::AssertionFailure();
    failure << printed.file.toStdString() << " is not legible:";
    for (size_t i = 0; i < std::min(kShown, faults.size()); ++i)
        failure << "\n  " << faults[i];
    if (faults.size() > kShown)
        failure << "\n  and " << faults.size() - kShown << " more";
    return failure;
}
