#include "PrintedWords.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QTransform>
#include <QXmlStreamReader>
#include <QtEndian>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <optional>

namespace {

// Half a point: the rounding between a drawing's pixels and the PDF's points,
// and the kerning of letters that touch.
constexpr double kSlack = 0.5;
// pdftohtml measures at this zoom, so that its whole-number sizes come in
// thirds of a point.
constexpr double kSizeZoom = 3;

// A font's ligatures ("ﬁ" in "Montefiore") read back as the letters they join.
QString withoutLigatures(QString text)
{
    for (qsizetype i = text.size() - 1; i >= 0; --i)
        if (text[i].unicode() >= 0xFB00 && text[i].unicode() <= 0xFB06)
            text.replace(i, 1, QString(text[i]).normalized(QString::NormalizationForm_KC));
    return text;
}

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
            word.text = xml.readElementText();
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

// The clips of a page are in its drawing, which the text tools do not show:
// the file's objects are read here, as far as a page's content needs them.
class PdfObjects {
public:
    explicit PdfObjects(QByteArray file) : file_(std::move(file))
    {
        static const QRegularExpression start(QStringLiteral("(?:^|[\\r\\n])(\\d+) 0 obj\\b"));
        const QString latin = QString::fromLatin1(file_);
        for (auto it = start.globalMatch(latin); it.hasNext();) {
            const auto match = it.next();
            offsets_[match.captured(1).toInt()] = match.capturedEnd();
        }
    }

    // The object's text up to its stream or its end.
    QByteArray dictionary(int object) const
    {
        const auto found = offsets_.find(object);
        if (found == offsets_.end())
            return {};
        const qsizetype from = found->second;
        qsizetype end = file_.indexOf("endobj", from);
        const qsizetype stream = file_.indexOf("stream", from);
        if (stream >= 0 && (end < 0 || stream < end))
            end = stream;
        return file_.mid(from, end < 0 ? -1 : end - from);
    }

    // The object's stream, inflated when it is compressed.
    QByteArray stream(int object) const
    {
        const QByteArray head = dictionary(object);
        const auto found = offsets_.find(object);
        if (found == offsets_.end() || head.isEmpty())
            return {};
        qsizetype from = found->second + head.size() + 6; // past "stream"
        if (file_.mid(from, 1) == "\r")
            ++from;
        if (file_.mid(from, 1) == "\n")
            ++from;
        qsizetype length = -1;
        static const QRegularExpression indirect(QStringLiteral("/Length\\s+(\\d+)\\s+0\\s+R"));
        static const QRegularExpression direct(QStringLiteral("/Length\\s+(\\d+)"));
        if (const auto m = indirect.match(QString::fromLatin1(head)); m.hasMatch())
            length = dictionary(m.captured(1).toInt()).trimmed().toLongLong();
        else if (const auto d = direct.match(QString::fromLatin1(head)); d.hasMatch())
            length = d.captured(1).toLongLong();
        if (length < 0)
            length = file_.indexOf("endstream", from) - from;
        const QByteArray data = file_.mid(from, length);
        if (!head.contains("/FlateDecode"))
            return data;
        QByteArray sized(4, 0);
        qToBigEndian<quint32>(quint32(std::min<qsizetype>(data.size() * 8 + 1024, 1 << 30)), sized.data());
        return qUncompress(sized + data);
    }

    // The pages' content objects in the order the pages read.
    std::vector<std::vector<int>> pageContents() const
    {
        std::vector<std::vector<int>> pages;
        static const QRegularExpression root(QStringLiteral("/Pages\\s+(\\d+)\\s+0\\s+R"));
        for (const auto& [object, offset] : offsets_) {
            const QByteArray head = dictionary(object);
            if (!head.contains("/Catalog"))
                continue;
            if (const auto m = root.match(QString::fromLatin1(head)); m.hasMatch())
                collectPages(m.captured(1).toInt(), pages, 0);
            break;
        }
        return pages;
    }

private:
    static std::vector<int> references(const QString& text)
    {
        static const QRegularExpression reference(QStringLiteral("(\\d+)\\s+0\\s+R"));
        std::vector<int> objects;
        for (auto it = reference.globalMatch(text); it.hasNext();)
            objects.push_back(it.next().captured(1).toInt());
        return objects;
    }

    void collectPages(int node, std::vector<std::vector<int>>& pages, int depth) const
    {
        const QString head = QString::fromLatin1(dictionary(node));
        if (depth > 32 || head.isEmpty())
            return;
        static const QRegularExpression kids(QStringLiteral("/Kids\\s*\\[([^\\]]*)\\]"));
        static const QRegularExpression contents(QStringLiteral("/Contents\\s*(\\[[^\\]]*\\]|\\d+\\s+0\\s+R)"));
        if (const auto m = kids.match(head); m.hasMatch() && head.contains(QStringLiteral("/Pages"))) {
            for (const int kid : references(m.captured(1)))
                collectPages(kid, pages, depth + 1);
            return;
        }
        const auto m = contents.match(head);
        pages.push_back(m.hasMatch() ? references(m.captured(1)) : std::vector<int> {});
    }

    QByteArray file_;
    std::map<int, qsizetype> offsets_;
};

// A page's drawing read operator by operator for the clips its glyphs are
// drawn in: the transforms, the clip paths (by their bounds) and where each
// text shows. Coordinates come out in points from the bottom left corner.
class ClipTracker {
public:
    std::vector<ClippedGlyph> glyphs;

    void run(const QByteArray& content)
    {
        qsizetype at = 0;
        while (at < content.size()) {
            const char c = content[at];
            if (std::isspace(static_cast<unsigned char>(c))) {
                ++at;
            } else if (c == '%') {
                while (at < content.size() && content[at] != '\n' && content[at] != '\r')
                    ++at;
            } else if (c == '(') {
                at = skipString(content, at);
                operands_.push_back(0);
            } else if (c == '<' && content.mid(at, 2) == "<<") {
                at = skipBalanced(content, at, "<<", ">>");
                operands_.push_back(0);
            } else if (c == '<') {
                const qsizetype end = content.indexOf('>', at);
                at = end < 0 ? content.size() : end + 1;
                operands_.push_back(0);
            } else if (c == '[') {
                at = skipBalanced(content, at, "[", "]");
                operands_.push_back(0);
            } else if (c == '/') {
                at = skipToken(content, at + 1);
                operands_.push_back(0);
            } else if (std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.') {
                const qsizetype end = skipToken(content, at);
                operands_.push_back(content.mid(at, end - at).toDouble());
                at = end;
            } else {
                const qsizetype end = skipToken(content, at);
                const QByteArray op = content.mid(at, end - at);
                at = end;
                if (op == "BI") { // an inline image: its data runs to "EI"
                    const qsizetype ei = content.indexOf("EI", at);
                    at = ei < 0 ? content.size() : ei + 2;
                }
                apply(op.isEmpty() ? QByteArray(1, c) : op);
                if (op.isEmpty())
                    ++at;
                operands_.clear();
            }
        }
    }

private:
    struct State {
        QTransform ctm;
        std::optional<QRectF> clip;
    };

    static qsizetype skipToken(const QByteArray& s, qsizetype at)
    {
        while (at < s.size() && !std::isspace(static_cast<unsigned char>(s[at])) && !strchr("()<>[]{}/%", s[at]))
            ++at;
        return at;
    }
    static qsizetype skipString(const QByteArray& s, qsizetype at)
    {
        int depth = 0;
        for (; at < s.size(); ++at) {
            if (s[at] == '\\')
                ++at;
            else if (s[at] == '(')
                ++depth;
            else if (s[at] == ')' && --depth == 0)
                return at + 1;
        }
        return at;
    }
    static qsizetype skipBalanced(const QByteArray& s, qsizetype at, const char* open, const char* close)
    {
        int depth = 0;
        const qsizetype step = qsizetype(strlen(open));
        while (at < s.size()) {
            if (s[at] == '(') {
                at = skipString(s, at);
            } else if (s.mid(at, step) == open) {
                ++depth;
                at += step;
            } else if (s.mid(at, step) == close) {
                at += step;
                if (--depth == 0)
                    return at;
            } else {
                ++at;
            }
        }
        return at;
    }

    double operand(size_t fromEnd) const
    {
        return fromEnd <= operands_.size() ? operands_[operands_.size() - fromEnd] : 0;
    }
    QTransform matrix() const
    {
        return QTransform(operand(6), operand(5), operand(4), operand(3), operand(2), operand(1));
    }
    void addPoints(int pairs)
    {
        for (int i = pairs; i > 0; --i)
            addPathPoint(operand(2 * i), operand(2 * i - 1));
    }
    void addPathPoint(double x, double y)
    {
        const QPointF p = state_.ctm.map(QPointF(x, y));
        if (!hasPath_) {
            path_ = QRectF(p, QSizeF(0, 0));
            hasPath_ = true;
        } else {
            path_.setLeft(std::min(path_.left(), p.x()));
            path_.setRight(std::max(path_.right(), p.x()));
            path_.setTop(std::min(path_.top(), p.y()));
            path_.setBottom(std::max(path_.bottom(), p.y()));
        }
    }
    void endPath()
    {
        if (clipPending_) {
            const QRectF box = hasPath_ ? path_ : QRectF();
            state_.clip = state_.clip ? state_.clip->intersected(box) : box;
        }
        clipPending_ = false;
        hasPath_ = false;
    }
    void showText()
    {
        if (state_.clip)
            glyphs.push_back({(text_ * state_.ctm).map(QPointF(0, 0)), *state_.clip});
    }
    void moveLine(double x, double y)
    {
        line_ = QTransform::fromTranslate(x, y) * line_;
        text_ = line_;
    }

    void apply(const QByteArray& op)
    {
        if (op == "q") {
            stack_.push_back(state_);
        } else if (op == "Q") {
            if (!stack_.empty()) {
                state_ = stack_.back();
                stack_.pop_back();
            }
        } else if (op == "cm") {
            state_.ctm = matrix() * state_.ctm;
        } else if (op == "m" || op == "l") {
            addPoints(1);
        } else if (op == "c") {
            addPoints(3);
        } else if (op == "v" || op == "y") {
            addPoints(2);
        } else if (op == "re") {
            const double x = operand(4), y = operand(3), w = operand(2), h = operand(1);
            addPathPoint(x, y);
            addPathPoint(x + w, y + h);
        } else if (op == "W" || op == "W*") {
            clipPending_ = true;
        } else if (op == "n" || op == "f" || op == "F" || op == "f*" || op == "S" || op == "s" || op == "B"
            || op == "B*" || op == "b" || op == "b*") {
            endPath();
        } else if (op == "BT") {
            text_ = line_ = QTransform();
        } else if (op == "Tm") {
            text_ = line_ = matrix();
        } else if (op == "Td" || op == "TD") {
            if (op == "TD")
                leading_ = -operand(1);
            moveLine(operand(2), operand(1));
        } else if (op == "TL") {
            leading_ = operand(1);
        } else if (op == "T*") {
            moveLine(0, -leading_);
        } else if (op == "Tj" || op == "TJ") {
            showText();
        } else if (op == "'" || op == "\"") {
            moveLine(0, -leading_);
            showText();
        }
    }

    State state_;
    std::vector<State> stack_;
    std::vector<double> operands_;
    QRectF path_;
    bool hasPath_ = false;
    bool clipPending_ = false;
    QTransform text_;
    QTransform line_;
    double leading_ = 0;
};

// Each page's glyphs drawn inside a clip, in points from the top left corner.
std::vector<std::vector<ClippedGlyph>> readClippedGlyphs(const QString& pdf, const std::vector<PrintedPage>& pages)
{
    QFile file(pdf);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const PdfObjects objects(file.readAll());
    std::vector<std::vector<ClippedGlyph>> clipped;
    const auto contents = objects.pageContents();
    for (size_t page = 0; page < contents.size() && page < pages.size(); ++page) {
        ClipTracker tracker;
        for (const int object : contents[page])
            tracker.run(objects.stream(object) + '\n');
        const double height = pages[page].size.height();
        const QTransform fromTop(1, 0, 0, -1, 0, height);
        std::vector<ClippedGlyph> glyphs;
        for (const ClippedGlyph& glyph : tracker.glyphs)
            glyphs.push_back({fromTop.map(glyph.origin), fromTop.mapRect(glyph.clip)});
        clipped.push_back(std::move(glyphs));
    }
    return clipped;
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

// What a shortening leaves at the cut: Qt's ellipsis, or three dots where
// the font has none; at the end, at the start (a right-to-left word read
// back) or in the middle of a text shortened there.
bool shortened(const QString& word)
{
    return word.contains(QChar(0x2026)) || word.contains(QStringLiteral("..."));
}

// A word without the invisible marks that set its direction.
QString withoutMarks(QString word)
{
    static const QRegularExpression marks(QStringLiteral("[\\x{200E}\\x{200F}\\x{202A}-\\x{202E}\\x{2066}-\\x{2069}]"));
    return word.remove(marks);
}

// A word as read back, either way round: pdftotext gives a right-to-left
// word's letters in the order drawn.
bool sameWord(const QString& printed, const QString& stored)
{
    const QString read = withoutMarks(printed);
    QString reversed = withoutMarks(stored);
    const QString forwards = reversed;
    std::reverse(reversed.begin(), reversed.end());
    return read == forwards || read == reversed;
}

// Whether the piece is what is left of the value's word: its start or its
// end, as read or read back from right to left.
bool leftOfWord(const QString& piece, const QString& part)
{
    QString reversed = part;
    std::reverse(reversed.begin(), reversed.end());
    return part.startsWith(piece) || part.endsWith(piece) || reversed.startsWith(piece) || reversed.endsWith(piece);
}

// The words printed beside the cut one that belong with it: on its line
// and, where the test names cells, in its cell.
struct CutContext {
    std::vector<const PrintedWord*> words;
    size_t at = 0;
    bool inNamedCell = false;
};

CutContext contextOf(
    const PrintedWord& cut, int page, const PrintedPage& printed, const std::vector<PrintedCell>& cells)
{
    const PrintedCell* cell = cellOf(cut, page, cells);
    CutContext context;
    context.inNamedCell = cell != nullptr;
    for (const PrintedWord& word : printed.words) {
        if (word.line != cut.line || cellOf(word, page, cells) != cell)
            continue;
        if (&word == &cut)
            context.at = context.words.size();
        context.words.push_back(&word);
    }
    return context;
}

// The `count` words on one side of the cut one read the value's words from
// `first` on, forwards or (a line read back from right to left) backwards.
bool readsAlong(const CutContext& context, int side, const QStringList& value, qsizetype first, qsizetype count)
{
    const qsizetype at = qsizetype(context.at);
    if (count == 0)
        return true;
    const qsizetype from = side < 0 ? at - count : at + 1;
    if (from < 0 || from + count > qsizetype(context.words.size()))
        return false;
    for (const bool forwards : {true, false}) {
        bool all = true;
        for (qsizetype i = 0; i < count && all; ++i)
            all = sameWord(context.words[size_t(from + i)]->text, value[first + (forwards ? i : count - 1 - i)]);
        if (all)
            return true;
    }
    return false;
}

// Whether the cut word is the value's word `index` among the value's own
// other words: those before it (the value cut at its end) or those after it
// (cut at its start) printed beside it in the same line and cell, or, cut in
// its first word, with nothing of its line and cell before it. A word of
// another text that shares a word with the value is no cut of the value.
bool cutOfOwnValue(const CutContext& context, const QStringList& value, qsizetype index)
{
    const qsizetype after = value.size() - 1 - index;
    for (const int side : {-1, 1}) {
        if (index > 0 && readsAlong(context, side, value, 0, index))
            return true;
        if (after > 0 && readsAlong(context, side, value, index + 1, after))
            return true;
    }
    return index == 0 && (context.at == 0 || context.at + 1 == context.words.size());
}

// pdftotext breaks a right-to-left line into words of its own (a letter at
// a time, in the order drawn): there a cut word is matched to its value alone.
bool readsRightToLeft(const QString& word)
{
    return std::any_of(word.begin(), word.end(),
        [](QChar c) { return c.direction() == QChar::DirR || c.direction() == QChar::DirAL; });
}

// A lone ellipsis where whole words were left out: the value's first words
// stand on its one side, or its last words on either.
bool cutBetweenWords(const CutContext& context, const QStringList& value)
{
    for (qsizetype count = 1; count < value.size(); ++count)
        for (const int side : {-1, 1})
            if (readsAlong(context, side, value, 0, count) || readsAlong(context, side, value, value.size() - count, count))
                return true;
    return false;
}

// A value the test names may print cut, as long as the word is no amount,
// date, number or mark: each piece the ellipsis leaves is what is left of a
// word of that value, printed among the value's own other words.
bool cutIntended(const PrintedWord& word, const CutContext& context, const QStringList& intendedCuts)
{
    static const QRegularExpression digit(QStringLiteral("\\d"));
    if (intendedCuts.isEmpty() || word.text.contains(digit) || word.text.contains(u'*'))
        return false;
    QString marked = word.text;
    const QStringList pieces
        = marked.replace(QStringLiteral("..."), QStringLiteral("\u2026")).split(QChar(0x2026), Qt::SkipEmptyParts);
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    // An ellipsis alone in its line and in a cell the test names is a value
    // no word of which fits there: there are no neighbours to read it by.
    // Anywhere else a lone one is read by the words beside it, as any cut.
    if (pieces.isEmpty() && context.words.size() == 1 && context.inNamedCell)
        return true;
    if (pieces.isEmpty())
        return std::any_of(intendedCuts.begin(), intendedCuts.end(), [&](const QString& named) {
            const bool rightToLeft = std::any_of(context.words.begin(), context.words.end(),
                [](const PrintedWord* beside) { return readsRightToLeft(beside->text); });
            return (rightToLeft && readsRightToLeft(named))
                || cutBetweenWords(context, named.split(blanks, Qt::SkipEmptyParts));
        });
    return std::all_of(pieces.begin(), pieces.end(), [&](const QString& piece) {
        return std::any_of(intendedCuts.begin(), intendedCuts.end(), [&](const QString& named) {
            const QStringList value = named.split(blanks, Qt::SkipEmptyParts);
            for (qsizetype index = 0; index < value.size(); ++index)
                if (leftOfWord(withoutMarks(piece), withoutMarks(value[index]))
                    && (readsRightToLeft(word.text) || cutOfOwnValue(context, value, index)))
                    return true;
            return false;
        });
    });
}

// The clip a word's glyphs are drawn in, when it does not hold the word: the
// word whole across, and its letters' height (the box's top and foot are
// the font's room for accents and descenders, which a line's box may cut).
const ClippedGlyph* cuttingClip(const PrintedWord& word, const std::vector<ClippedGlyph>& clipped)
{
    const double h = word.box.height();
    for (const ClippedGlyph& glyph : clipped) {
        const QPointF& o = glyph.origin;
        if (o.x() < word.box.left() - kSlack || o.x() >= word.box.right() - kSlack || o.y() < word.box.top()
            || o.y() > word.box.bottom() + kSlack)
            continue;
        const QRectF& clip = glyph.clip;
        if (word.box.left() < clip.left() - kSlack || word.box.right() > clip.right() + kSlack
            || word.box.top() + h * 0.25 < clip.top() - kSlack || word.box.bottom() - h * 0.2 > clip.bottom() + kSlack)
            return &glyph;
    }
    return nullptr;
}

void cutFaults(int page, const PrintedPage& printed, const std::vector<PrintedCell>& cells,
    const QStringList& intendedCuts, std::vector<std::string>& faults)
{
    const std::string where = "page " + std::to_string(page + 1) + ": ";
    for (const PrintedWord& word : printed.words) {
        if (cutIntended(word, contextOf(word, page, printed, cells), intendedCuts))
            continue;
        if (shortened(word.text))
            faults.push_back(where + describe(word) + " is shortened");
        if (const ClippedGlyph* glyph = cuttingClip(word, printed.clipped))
            faults.push_back(where + describe(word)
                + QStringLiteral(" is clipped by its box (%1,%2 to %3,%4)")
                      .arg(glyph->clip.left(), 0, 'f', 1)
                      .arg(glyph->clip.top(), 0, 'f', 1)
                      .arg(glyph->clip.right(), 0, 'f', 1)
                      .arg(glyph->clip.bottom(), 0, 'f', 1)
                      .toStdString());
    }
}

} // namespace

namespace {

// The faces a desktop's usual fonts bring, as fontconfig lists them with
// the configuration given; those it does not find, or empty.
QString missingDesktopFaces(const QProcessEnvironment& environment)
{
    QProcess list;
    list.setProcessEnvironment(environment);
    list.start(QStringLiteral("fc-list"), {QStringLiteral(":"), QStringLiteral("family")});
    list.waitForFinished(60000);
    const QString families = QString::fromUtf8(list.readAllStandardOutput());
    QStringList missing;
    for (const QString face : {QStringLiteral("Droid Sans Fallback"), QStringLiteral("Noto Mono")})
        if (!families.contains(face))
            missing << face;
    return missing.join(QStringLiteral(", "));
}

} // namespace

QString DesktopFontsFolder()
{
    const QString folder = qEnvironmentVariableIsSet("VELMORA_DESKTOP_FONTS")
        ? qEnvironmentVariable("VELMORA_DESKTOP_FONTS")
        : QStringLiteral("/usr/local/share/velmora2/desktop-fonts");
    return QFileInfo::exists(folder + QStringLiteral("/unpacked")) ? folder : QString();
}

::testing::AssertionResult PassesWithDesktopFonts(const QString& gtestFilter)
{
    const QString fonts = DesktopFontsFolder();
    QTemporaryDir scratch;
    QFile config(scratch.filePath(QStringLiteral("fonts.conf")));
    if (fonts.isEmpty() || !scratch.isValid() || !config.open(QIODevice::WriteOnly))
        return ::testing::AssertionFailure() << "no desktop fonts to run with (scripts/deps unpacks them)";
    // The system's fonts and settings first, then the desktop fonts and the
    // settings their packages bring, as installing them would.
    config.write(QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
                                "  <include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>\n"
                                "  <dir>%1/usr/share/fonts</dir>\n"
                                "  <include ignore_missing=\"yes\">%1/etc/fonts/conf.avail</include>\n"
                                "</fontconfig>\n")
                     .arg(fonts.toHtmlEscaped())
                     .toUtf8());
    config.close();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("FONTCONFIG_FILE"), config.fileName());
    if (const QString missing = missingDesktopFaces(environment); !missing.isEmpty())
        return ::testing::AssertionFailure() << "fontconfig does not find " << missing.toStdString() << " in "
                                             << fonts.toStdString() << " (scripts/deps unpacks it)";
    environment.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
    environment.remove(QStringLiteral("GTEST_SHARD_INDEX"));
    QProcess run;
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + gtestFilter});
    run.waitForFinished(30 * 60 * 1000);
    const QString output = QString::fromUtf8(run.readAll());
    static const QRegularExpression ran(QStringLiteral("\\[==========\\] (\\d+) tests? from .* ran"));
    const auto match = ran.match(output);
    if (run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0 && match.hasMatch()
        && match.captured(1).toInt() > 0)
        return ::testing::AssertionSuccess();
    // The failures are near the end; the start of a long run says little.
    constexpr qsizetype kShown = 12000;
    return ::testing::AssertionFailure() << "with the desktop fonts of " << fonts.toStdString() << ", "
                                         << gtestFilter.toStdString() << ":\n"
                                         << output.right(kShown).toStdString();
}

QString RunPdfTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    return withoutLigatures(QString::fromUtf8(process.readAllStandardOutput()));
}

int PdfPageCount(const QString& pdf)
{
    const auto match
        = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(RunPdfTool(QStringLiteral("pdfinfo"), {pdf}));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

QString PdfTitle(const QString& pdf)
{
    const QString info = RunPdfTool(QStringLiteral("pdfinfo"), {pdf});
    return QRegularExpression(QStringLiteral("Title:\\s+([^\\n]*)")).match(info).captured(1).trimmed();
}

QString PdfPageText(const QString& pdf, int page)
{
    return RunPdfTool(
        QStringLiteral("pdftotext"), {"-f", QString::number(page), "-l", QString::number(page), "-layout", pdf, "-"});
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
    auto clipped = readClippedGlyphs(pdf, printed.pages);
    for (size_t page = 0; page < printed.pages.size() && page < clipped.size(); ++page)
        printed.pages[page].clipped = std::move(clipped[page]);
    return printed;
}

std::vector<std::string> legibilityFaults(
    const PrintedWords& printed, const std::vector<PrintedCell>& cells, const QStringList& intendedCuts)
{
    if (printed.pages.empty())
        return {"no printed pages in " + printed.file.toStdString()};
    std::vector<std::string> faults;
    for (size_t page = 0; page < printed.pages.size(); ++page) {
        overprintFaults(int(page), printed.pages[page], faults);
        placeFaults(int(page), printed.pages[page], cells, faults);
        cutFaults(int(page), printed.pages[page], cells, intendedCuts, faults);
    }
    return faults;
}

::testing::AssertionResult PrintsLegibly(
    const PrintedWords& printed, const std::vector<PrintedCell>& cells, const QStringList& intendedCuts)
{
    const std::vector<std::string> faults = legibilityFaults(printed, cells, intendedCuts);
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
