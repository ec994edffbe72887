// The bookkeeping window's lists printed with the longest values a
// congregation gives them, through each pane's own Print button, and read
// back from the PDF as words with their boxes; shared by the bookkeeping's
// tests and the receipts tab's, whose pane the receipts build.
#pragma once

#include "BookkeepingFixture.h"
#include "PrintedWords.h"

#include "bookkeeping/CBkListPane.h"
#include "bookkeeping/CBookKeepingDlg.h"
#include "core/LanguageDocument.h"
#include "platform/widgets/CGridCtrl.h"
#include "ui/CEditDate.h"
#include "ui/CPrintPreviewDlg.h"
#include "ui/CTabST.h"

#include <QFocusEvent>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

namespace listprintouts {

struct ListCase {
    BkPane pane;
    const char* name;
    const char* reportKey; // the printed title's key in "Reports"
};


// A text's Hebrew letters alone, the font's alternative forms (a wide ayin)
// read as the letters they are.
inline QString letters(const QString& text)
{
    return text.normalized(QString::NormalizationForm_KD).remove(QRegularExpression(QStringLiteral("[^\\x{05D0}-\\x{05EA}]")));
}

// Whether a printed page shows the word whole: a word of Latin letters or
// digits as one word of the file; a Hebrew word by its letters in a row,
// either way round, since poppler gives right-to-left runs as drawn. It
// orders the letters of pointed Hebrew by the boxes of their marks, though,
// not as they read, so a pointed word counts when the page holds each of its
// letters as often; a cut word would end in an ellipsis, looked for on its own.
inline bool showsWord(const PrintedPage& page, const QString& word)
{
    if (!word.contains(QRegularExpression(QStringLiteral("\\p{Hebrew}"))))
        return !page.find(word).empty();
    const QString all = letters(page.text());
    const QString wanted = letters(word);
    if (word.contains(QRegularExpression(QStringLiteral("\\p{Mn}"))))
        return std::all_of(wanted.begin(), wanted.end(), [&](QChar c) { return all.count(c) >= wanted.count(c); });
    QString backwards = wanted;
    std::reverse(backwards.begin(), backwards.end());
    return all.contains(wanted) || all.contains(backwards);
}

inline bool cutWithEllipsis(const QString& word) { return word.endsWith(QChar(0x2026)) || word.endsWith(QStringLiteral("...")); }

class ListPrintoutFixture : public BookkeepingFixture, public testing::WithParamInterface<std::tuple<ListCase, bool>> {
public:
    void SetUp() override
    {
        BookkeepingFixture::SetUp();
        speak(std::get<1>(GetParam()));
        addLongValues();
        window = std::make_unique<CBookKeepingDlg>(nullptr, &app->database);
        window->Create();
    }
    void TearDown() override
    {
        Dialog::clearPreAnswers();
        window.reset();
        BookkeepingFixture::TearDown();
    }
    void speak(bool hebrew)
    {
        if (hebrew)
            useHebrew();
        else
            LoadLanguageFile(program.file("Languages/English.xml"));
        app->settings.SynagogueName = QStringLiteral("Ohel Yaakov");
    }
    // The values that cut before: a name of 60 characters, a long hyphenated
    // surname, a Hebrew name with its vowel points, 999,999,999.99 and
    // comments of a sentence.
    void addLongValues()
    {
        execute("INSERT INTO members (id, fname, lname, deleted) VALUES "
                "(1, 'Avraham Yehoshua Heschel', 'Rosenberg-Oppenheimer-Montefiore-Stern', 0), "
                "(2, 'אַבְרָהָם יְהוֹשֻׁעַ', 'בֶּן־שְׁלֹמֹה', 0)");
        execute("INSERT INTO bank_accounts (id, name, init_amount) VALUES (-1, NULL, 0), "
                "(4, 'Building fund account of the Ohel Yaakov congregation', 0.01), (5, 'Petty cash', 0)");
        execute("INSERT INTO debt_types (id, name) VALUES (1, 'Kiddush and Seudah Shlishit in memory of the departed')");
        execute("INSERT INTO credits (id, main_id, member_id, amount, means, date, bank_id, reference, comment) VALUES "
                "(1, 1, 1, 999999999.99, -1, '2026-02-02', 4, 'IL620108000000099999999', "
                "'Building fund pledge in memory of his parents, paid by avraham.ben-yehuda@example.org'), "
                "(2, 2, 2, 180, -1, '2026-02-07', 5, '', 'תרומה לזכר הורים')");
        execute("INSERT INTO debts (id, member_id, amount, date, type, comment, alia_id) VALUES "
                "(1, 1, 999999999.99, '2026-02-02', 4, 'In honour of the bar mitzvah of Yosef Chaim and his brothers', "
                "NULL), (2, 2, 36, '2026-02-07', 0, '', NULL)");
        execute("INSERT INTO expense_types (id, name) VALUES (1, 'Repairs to the women''s gallery roof')");
        execute("INSERT INTO providers (id, name) VALUES (1, 'Oppenheimer-Montefiore Building Contractors Ltd.')");
        execute("INSERT INTO expenses (id, amount, comment, date, type, provider_id, bank_id, reference, paid, paid_date) "
                "VALUES (1, 999999999.99, 'After the winter storm, the whole northern side', '2026-02-02', 1, 1, 4, "
                "'Invoice 2026-000123', 1, '2026-02-03')");
        execute("INSERT INTO transfers (id, source_bank, dest_bank, amount, date, comment, reference) VALUES "
                "(1, 5, 4, 999999999.99, '2026-02-02', 'Deposit of the yearly appeal collected in the hall', 'D-77')");
        execute("INSERT INTO receipts (id, member_id, credit_ids, amount, date, lname, fname, is_donation, comment, "
                "printed, cancelled) VALUES (10001, 1, '1', 999999999.99, '2026-02-02', "
                "'Rosenberg-Oppenheimer-Montefiore-Stern', 'Avraham Yehoshua Heschel', 1, "
                "'Building fund pledge in memory of his parents', 0, 0), "
                "(10002, 2, '2', 180, '2026-02-07', 'בֶּן־שְׁלֹמֹה', 'אַבְרָהָם יְהוֹשֻׁעַ', 1, '', 0, 0)");
    }
    CBkListPane* show(BkPane tab)
    {
        window->tabs()->SetCurSel(tab);
        auto* pane = qobject_cast<CBkListPane*>(window->pane(tab));
        EXPECT_NE(pane, nullptr);
        return pane;
    }
    // The year 2026, typed into the dates as a user leaving each edit.
    static void showYear(CBkListPane* pane)
    {
        pane->pressButton(CBkListPane::FilterDates);
        for (auto [id, day, month] : {std::tuple {CBkListPane::FromDate, 1, 1}, std::tuple {CBkListPane::ToDate, 31, 12}}) {
            auto* edit = dynamic_cast<CEditDate*>(pane->item(id));
            edit->SetDate(std::uint8_t(day), std::uint8_t(month), 2026);
            QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
            QApplication::sendEvent(edit, &out);
        }
    }
    // Presses the command, which opens a print preview, and prints into the file.
    PrintedWords printThrough(const std::function<void()>& command)
    {
        const QString pdf = data.file("list.pdf");
        QFile::remove(pdf);
        CPrintPreviewDlg::answerNextPrintDialog({true, 0, 0, pdf});
        Dialog::answerNextModal(CPrintPreviewDlg::ID_PRINT);
        command();
        // With VELMORA_SCREENSHOTS set to a folder, the PDF is kept there for a human look.
        if (const QString folder = qEnvironmentVariable("VELMORA_SCREENSHOTS"); !folder.isEmpty())
            QFile::copy(pdf, QStringLiteral("%1/%2.pdf").arg(folder, QString(testing::UnitTest::GetInstance()->current_test_info()->name()).replace(u'/', u'-')));
        return readPdfWords(pdf);
    }
    // The print job's name, which names the PDF file the print dialog offers.
    QString jobName() const { return PdfTitle(data.file("list.pdf")); }

    std::unique_ptr<CBookKeepingDlg> window;
};

// Every value and heading whole, none cut, in one size, and the print named
// by the list and its year.
inline void ExpectWholeInOneSize(ListPrintoutFixture& test, const ListCase& list, CBkListPane* pane, const PrintedWords& printed)
{
    const CGridCtrl& grid = *pane->grid();
    ASSERT_FALSE(printed.pages.empty());
    EXPECT_TRUE(PrintsLegibly(printed));
    for (const PrintedPage& page : printed.pages)
        for (const PrintedWord& word : page.words)
            EXPECT_FALSE(cutWithEllipsis(word.text)) << "cut: " << word.text.toStdString() << "\n" << page.text().toStdString();

    // Every word of every shown cell and heading, somewhere; the headings
    // in one size throughout, and the lines in one.
    const QStringList titleWords = Translate("Reports", list.reportKey).split(u' ');
    std::set<double> headingSizes, lineSizes;
    for (int row = 0; row < grid.GetRowCount(); ++row)
        for (int col = 0; col < grid.GetColumnCount(); ++col) {
            if (grid.GetColumnWidth(col) <= 0)
                continue;
            for (const QString& word : grid.GetItemText(row, col).split(u' ', Qt::SkipEmptyParts)) {
                const bool found = std::any_of(printed.pages.begin(), printed.pages.end(),
                    [&word](const PrintedPage& page) { return showsWord(page, word); });
                EXPECT_TRUE(found) << "row " << row << ", column " << col << ": " << word.toStdString() << " whole\n"
                                   << printed.pages.front().text().toStdString();
                const bool amount = word.contains(QRegularExpression(QStringLiteral("^[0-9.]{6,}$")));
                for (const PrintedPage& page : printed.pages)
                    for (const PrintedWord& at : page.find(word)) {
                        if (row > 0 && amount)
                            lineSizes.insert(std::round(at.points * 10) / 10);
                        else if (row == 0 && !titleWords.contains(word))
                            headingSizes.insert(std::round(at.points * 10) / 10);
                    }
            }
        }
    EXPECT_EQ(lineSizes.size(), 1u) << "the amounts print in one size";
    EXPECT_LE(headingSizes.size(), 1u) << "the headings print in one size";
    EXPECT_EQ(test.jobName().toStdString(),
        (QStringLiteral("Ohel Yaakov - ") + Translate("Reports", list.reportKey) + QStringLiteral(" 2026")).toStdString());
}

} // namespace listprintouts
