// Long messages as the box draws them in Hebrew: wrapped between words, the
// program's name keeps its number on its line, a path or file name stands
// whole on one line, a sentence's last word never stands alone on a line,
// and a line that a Latin name begins reads right to left.
#include "AppFixture.h"

#include "core/DirectionalIsolate.h"
#include "ui/CInputBoxDlg.h"
#include "ui/CMessageBoxDlg.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPainter>

#include <algorithm>
#include <limits>

namespace {

class TextsInBoxesTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        useHebrew();
        // as the program shows its boxes
        CVelmo2App::ShowMessageBox = [this](QWidget* parent, const QString& text, int style) {
            Dialog::answerNextModal(IDOK);
            CMessageBoxDlg box(parent);
            const int answer = box.Show(text, QString(), style);
            drawnLines = static_cast<QLabel*>(box.item(4000))->text().split(u'\n');
            return answer;
        };
    }
    // The lines of the box shown with the text.
    QStringList shown(const QString& text)
    {
        CVelmo2App::ShowMessageBox(nullptr, text, CMessageBoxDlg::Ok);
        return drawnLines;
    }
    QStringList drawnLines;
};

TEST_F(TextsInBoxesTest, TheProgramsNameKeepsItsNumberOnItsLine)
{
    const std::pair<const char*, const char*> keys[] = {
        {"Global", "SAVE_REFUSED_OTHER_COPY"},
        {"Global", "DB_OPEN_IN_RUNNING_COPY"},
        {"Global", "DB_IN_USE"},
        {"Global", "DBVER_LARGER"},
        {"Backup", "RESTORE_REFUSED_OTHER_COPY"},
        {"Backup", "RESTORE_NOT_DATABASE"},
    };
    for (const auto& [section, key] : keys) {
        const QStringList lines = shown(Translate(section, key));
        EXPECT_GT(lines.size(), 1) << key << " is long enough to wrap";
        for (QString line : lines) // the direction mark a wrapped line may begin with is no word of it
            EXPECT_FALSE(line.remove(QChar(0x200F)).trimmed().startsWith(u'2'))
                << key << ": " << lines.join(u'|').toStdString();
    }
}

TEST_F(TextsInBoxesTest, APathStandsWholeOnOneLine)
{
    const QString folder = data.file("Velmora Backups/Office Computer");
    const QString copy = QDir::toNativeSeparators(folder + "/2024_03_15_09_30_00 damaged copy.dat");
    QDir().mkpath(program.file("Help/Hebrew"));
    app->helpFile = "Hebrew";
    app->helpTopic = "Book Keeping.htm"; // no page there: the box says where it would be
    CVelmo2App::OpenUrl = [](const QUrl&) { return false; };
    app->OnHelp();
    CVelmo2App::OpenUrl = nullptr;
    const QStringList help = drawnLines;
    const QStringList restore = shown(Translate("Backup", "RESTORE_DONE_DAMAGED_KEPT")
                                          .arg(QStringLiteral("2024-03-15 09:30:00"), IsolateLeftToRight(copy)));
    const struct {
        const char* box;
        QStringList lines;
        QString path;
    } cases[] = {
        {"help", help, QDir::toNativeSeparators(app->HelpPagePath(app->helpTopic))},
        {"restore", restore, copy},
    };
    for (const auto& c : cases) {
        const bool whole = std::any_of(c.lines.begin(), c.lines.end(),
            [&](const QString& line) { return line.contains(IsolateLeftToRight(c.path)); });
        EXPECT_TRUE(whole) << c.box << ": " << c.lines.join(u'|').toStdString();
    }
}

// A message of three lines, the lower payment's question among them, stands
// in a box wide enough for each of its lines: at sixty characters the amount
// owed stood alone on a line of its own, cut from "of" before it.
TEST_F(TextsInBoxesTest, AThreeLineMessageKeepsEachLineWhole)
{
    for (const char* language : {"Hebrew", "English"}) {
        LoadLanguageFile(program.file(QStringLiteral("Languages/%1.xml").arg(QLatin1String(language))));
        for (const char* key : {"MARK_PAID_SHORT_PAYMENT", "MARK_PAID_SHORT_PAYMENT_DEBTS"}) {
            const QString text = Translate("Accounting", key).arg(QStringLiteral("200.00"), QStringLiteral("450.00"));
            const QStringList given = text.split(u'\n');
            ASSERT_EQ(given.size(), 3) << key;
            QStringList lines = shown(text);
            for (QString& line : lines)
                line.remove(QChar(0x200F)).remove(QChar(0x200E));
            EXPECT_EQ(lines, given) << language << " " << key << ": " << lines.join(u'|').toStdString();
        }
    }
    // A message of one long line still reads as a paragraph.
    LoadLanguageFile(program.file(QStringLiteral("Languages/Hebrew.xml")));
    EXPECT_GT(shown(Translate("Global", "DB_IN_USE").section(u'\n', 0, 0)).size(), 1);
}

bool endsSentence(const QString& word)
{
    return word.endsWith(u'.') || word.endsWith(u'?') || word.endsWith(u'!');
}

// Where the drawn lines of the given text leave a sentence's last word at the
// start of a line, cut off from the words before it ("can be" / "corrected."),
// each as "line above|line"; a sentence of one word is no such cut. The lines
// must hold the text whole: a line that went missing is told as a cut too.
QStringList sentenceEndsAlone(const QString& given, QStringList drawn)
{
    for (QString& line : drawn)
        line.remove(QChar(0x200F)).remove(QChar(0x200E));
    QStringList alone;
    qsizetype at = 0;
    for (const QString& paragraph : given.split(u'\n')) {
        const qsizetype first = at;
        QString joined = drawn.value(at++);
        while (joined != paragraph && at < drawn.size())
            joined += u' ' + drawn[at++];
        if (joined != paragraph)
            return alone << QStringLiteral("lost: ") + paragraph;
        for (qsizetype k = first + 1; k < at; ++k) {
            const QStringList words = drawn[k].split(u' ');
            const bool endsHere = endsSentence(words.first()) || (words.size() == 1 && k + 1 == at);
            if (endsHere && !endsSentence(drawn[k - 1].split(u' ').last()))
                alone << drawn[k - 1] + u'|' + drawn[k];
        }
    }
    return alone;
}

// The lines an input box draws its prompt in.
QStringList promptLines(const QString& prompt)
{
    Dialog::answerNextModal(IDOK);
    CInputBoxDlg box;
    box.Show(prompt, QString(), QString());
    return static_cast<QLabel*>(box.item(4000))->text().split(u'\n');
}

// Every line of each sentence of the text holds more than one of its words,
// and the words that belong together stand on one line.
void expectSentencesWhole(const char* box, const QString& text, const QStringList& lines, const QStringList& together)
{
    const QStringList alone = sentenceEndsAlone(text, lines);
    EXPECT_TRUE(alone.isEmpty()) << box << ", cut off: " << alone.join(u'/').toStdString();
    for (const QString& words : together) {
        const bool onOneLine = std::any_of(lines.begin(), lines.end(),
            [&](QString line) { return line.replace(QChar(0x00A0), u' ').contains(words); });
        EXPECT_TRUE(onOneLine) << box << ", " << words.toStdString() << ": " << lines.join(u'|').toStdString();
    }
}

// The texts seen cut in a message box (a sentence's last word alone on a
// line, a count cut from its noun), shown in either box with names and months
// of many lengths, so that their lines break at every word near a sentence's
// end: each line of a sentence reads with more than one of its words, and the
// words that belong together (a count and its noun, a button's name and the
// words that say to press it) stand on one line.
TEST_F(TextsInBoxesTest, ASentencesLastWordNeverStandsAloneOnALine)
{
    struct Language {
        const char* file;
        QStringList firstNames, lastNames, listNames, months;
        QString firstYear, lastYear;
        QStringList together[3]; // for each text below
    };
    const Language languages[] = {
        {"English", {"Dan", "Leah", "Rivka", "Yaakov", "Avraham", "Yehoshua"},
            {"Katz", "Cohen", "Mizrachi", "Ben-Yehuda"},
            {"Kiddush", "Seudah", "Building fund", "Torah scroll", "Seudah Shlishit", "Chesed fund"},
            {"Av", "Iyar", "Nisan", "Tevet", "Shevat", "Adar I", "Tishrei", "Heshvan"}, "5787", "5798",
            {{}, {"and then \"Update\""}, {"137 months", "69 pages"}}},
        {"Hebrew", {"דן", "לאה", "רבקה", "יעקב", "אברהם", "יהושע"}, {"כץ", "כהן", "מזרחי", "בן-יהודה"},
            {"קידוש", "סעודה", "קרן בניין", "ספר תורה", "סעודה שלישית", "קופת חסד"},
            {"אב", "אייר", "ניסן", "טבת", "שבט", "אדר א'", "תשרי", "חשוון"}, "ה'תשפז", "ה'תשצח",
            {{}, {"ואז על \"עדכון\""}, {"137 חודשים", "69 עמודים"}}},
    };
    constexpr int kLengths = 24, kLengthsInTheInputBox = 6;
    for (const Language& language : languages) {
        LoadLanguageFile(program.file(QStringLiteral("Languages/%1.xml").arg(QLatin1String(language.file))));
        const auto name = [&](int n) {
            return language.firstNames[n % 6] + u' ' + language.lastNames[n / 6 % 4];
        };
        const auto listName = [&](int n) { return language.listNames[n % 6]; };
        const auto monthYear = [&](int n, const QString& year) { return language.months[n % 8] + u' ' + year; };
        const std::function<QString(int)> texts[] = {
            [&](int n) {
                return Translate("Members", "PARTNER_OF_ANOTHER_MEMBER")
                    .arg(QStringLiteral("2"), name(n), QStringLiteral("1"), name(n + 7), name(n + 13));
            },
            [&](int n) {
                return Translate("Global", "NAME_NOT_ADDED_OR_UPDATED_PROMPT").arg(listName(n), listName(n / 6 + 1));
            },
            [&](int n) {
                return Translate("Vek", "REPORT_LONG_RANGE_PROMPT")
                    .arg(monthYear(n, language.firstYear), monthYear(n / 8 + 3, language.lastYear))
                    .arg(137)
                    .arg(69);
            },
        };
        for (int t = 0; t < 3; ++t) {
            for (int n = 0; n < kLengths; ++n) {
                const QString text = texts[t](n);
                SCOPED_TRACE(text.toStdString());
                expectSentencesWhole("message box", text, shown(text), language.together[t]);
                // The input box wraps its prompt by the same rule: a few lengths show it there.
                if (n < kLengthsInTheInputBox)
                    expectSentencesWhole("input box", text, promptLines(text), language.together[t]);
            }
        }
    }
}

// The dark pixels of a picture drawn black on white.
std::vector<std::vector<bool>> inkOf(const QImage& picture)
{
    std::vector<std::vector<bool>> ink(std::size_t(picture.height()), std::vector<bool>(std::size_t(picture.width())));
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            ink[std::size_t(y)][std::size_t(x)] = qGray(picture.pixel(x, y)) < 128;
    return ink;
}

// A label's own drawing, black on white.
QImage drawnLabel(QLabel& label)
{
    QImage drawn(label.size(), QImage::Format_RGB32);
    drawn.fill(Qt::white);
    label.render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
    return drawn;
}

// The box where a word drawn alone by a label like the given one matches the
// picture best.
QRect whereDrawn(const QImage& picture, const QString& word, const QLabel& like)
{
    QLabel alone(word);
    alone.setFont(like.font());
    alone.setTextFormat(Qt::PlainText);
    alone.setTextInteractionFlags(like.textInteractionFlags());
    alone.adjustSize();
    const auto drawn = inkOf(drawnLabel(alone));
    QRect inked;
    for (int y = 0; y < int(drawn.size()); ++y)
        for (int x = 0; x < int(drawn[0].size()); ++x)
            if (drawn[std::size_t(y)][std::size_t(x)])
                inked |= QRect(x, y, 1, 1);
    const auto page = inkOf(picture);
    QRect best;
    int fewest = std::numeric_limits<int>::max();
    for (int top = 0; top + inked.height() <= picture.height(); ++top)
        for (int left = 0; left + inked.width() <= picture.width(); ++left) {
            int differing = 0;
            for (int y = 0; y < inked.height() && differing < fewest; ++y)
                for (int x = 0; x < inked.width(); ++x)
                    differing += page[std::size_t(top + y)][std::size_t(left + x)]
                        != drawn[std::size_t(inked.top() + y)][std::size_t(inked.left() + x)];
            if (differing < fewest) {
                fewest = differing;
                best = QRect(left, top, inked.width(), inked.height());
            }
        }
    return best;
}

// The other computer's mark, worded so that its computer's name begins the
// second line: that line reads right to left as its sentence does, so the
// name stands at the line's right end, where the sentence goes on from the
// line above, and not at its left end, beside the next sentence.
TEST_F(TextsInBoxesTest, AWrappedLineThatBeginsWithALatinNameReadsRightToLeft)
{
    const QString computer = IsolateLeftToRight(QStringLiteral("office-pc"));
    QFont font;
    {
        Dialog::answerNextModal(IDOK);
        CMessageBoxDlg box;
        box.Show(QStringLiteral("א"), QString(), CMessageBoxDlg::Ok);
        font = box.item(4000)->font();
    }
    // Words before the name, one at a time, until the name no longer fits the first line.
    const QFontMetrics metrics(font);
    QString before = QStringLiteral("קובץ הנתונים הזה מסומן כפתוח בעותק של ולמורה במחשב");
    while (metrics.horizontalAdvance(before + u' ' + computer + u',') <= metrics.averageCharWidth() * 60)
        before.prepend(QStringLiteral("זה "));
    const QString text = before + u' ' + computer
        + QStringLiteral(", מאז 15/12/2026 19:39. הקובץ נפתח בכל מקרה, אך כל עוד הסימון נשאר, עותק זה רק קורא ממנו.");

    Dialog::answerNextModal(IDOK);
    CMessageBoxDlg box;
    box.Show(text, QString(), CMessageBoxDlg::Ok);
    auto* label = static_cast<QLabel*>(box.item(4000));
    QString second = label->text().section(u'\n', 1, 1);
    second.remove(QChar(0x200F));
    ASSERT_TRUE(second.startsWith(computer)) << label->text().toStdString();
    EXPECT_EQ(Dialog::lastShownText(), text) << "the box reports its text as given";

    const QImage drawn = drawnLabel(*label);
    const QRect name = whereDrawn(drawn, QStringLiteral("office-pc"), *label);
    ASSERT_GT(name.top(), metrics.height() / 2) << "on the second line";
    int inkLeft = drawn.width(), inkRight = -1;
    const auto ink = inkOf(drawn);
    for (int y = name.top() + 2; y < name.bottom() - 2; ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (ink[std::size_t(y)][std::size_t(x)]) {
                inkLeft = std::min(inkLeft, x);
                inkRight = std::max(inkRight, x);
            }
    EXPECT_LE(inkRight - name.right(), 4) << "the name ends the line on the right: " << inkLeft << "-" << inkRight
                                          << ", the name at " << name.left() << "-" << name.right();
    EXPECT_GT(name.left() - inkLeft, name.width()) << "other words to the name's left";
}

} // namespace
