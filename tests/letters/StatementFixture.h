// Members with bookkeeping rows for the account statement: Levi (7) with a
// payment of two cheques, a refund, a credit without amount, debts for an
// aliyah, for an aliyah of a deleted kind, on a holiday and on an unreadable
// date; Cohen (8) owing 50; Adler (9) without rows. The letters window opens
// over them with the English texts.
#pragma once

#include "AppFixture.h"

#include "core/AutoOpenDatabase.h"
#include "letters/CLetterMainDlg.h"
#include "ui/CChkListBox.h"

#include <optional>

class StatementFixture : public AppFixture {
protected:
    static constexpr const char* kShabbat = "2026-05-09"; // a Saturday: a weekly reading
    static constexpr const char* kHoliday = "2026-04-02"; // Thursday, the first day of Pesach
    static constexpr const char* kWeekday = "2026-05-12"; // Tuesday, no holiday

    void SetUp() override
    {
        AppFixture::SetUp();
        LoadLanguageFile(program.file(QStringLiteral("Languages/English.xml")));
        held.emplace(&app->database);
        execute("INSERT INTO members (id, fname, lname, address, city, sex, married, deleted, dead) VALUES "
                "(7, 'Dan', 'Levi', '3 Herzl St.', 'Haifa', 0, 1, 0, 0), "
                "(8, 'Ruth', 'Cohen', '', 'Safed', 1, 1, 0, 0), "
                "(9, 'Avi', 'Adler', '', '', 0, 0, 0, 0)");
        execute("INSERT INTO aliot_types (id, name) VALUES (5, 'Petichah'), (6, 'Gone')");
        execute("DELETE FROM aliot_types WHERE id=6");
        // Kind 18 is the user kind of row 6, deleted since.
        execute(
            "INSERT INTO aliot (id, member_id, type, date) VALUES (1, 7, 0, '2026-05-09'), (2, 7, 18, '2026-05-12')");
        execute("INSERT INTO credits (id, member_id, main_id, amount, comment, date, reference) VALUES "
                "(1, 7, 1, 100, 'Cheques & thanks', '2026-01-10', 'CHQ 1'), "
                "(2, 7, 1, 50, 'Cheques & thanks', '2026-01-10', 'CHQ 2'), "
                "(3, 7, 3, -20, 'Refund <late>', '2026-03-01', ''), "
                "(4, 7, 4, NULL, 'no amount', '2026-02-01', '')");
        execute("INSERT INTO debts (id, member_id, amount, comment, date, alia_id) VALUES "
                "(1, 7, 80, 'Shabbat aliyah', '2026-05-09', 1), "
                "(2, 7, 40, 'Pesach', '2026-04-02', NULL), "
                "(3, 7, 60, 'Kind deleted', '2026-05-12', 2), "
                "(4, 7, 30, 'Old entry', 'someday', NULL), "
                "(5, 8, 50, 'Seat', '2026-02-02', NULL)");
    }
    void TearDown() override
    {
        dialog.reset();
        held.reset();
        AppFixture::TearDown();
    }
    CLetterMainDlg& open()
    {
        dialog = std::make_unique<CLetterMainDlg>(nullptr, app->database.GetDatabase());
        dialog->Create();
        return *dialog;
    }
    // Ticks the recipients by their list text ("Levi Dan").
    void tick(const QStringList& names)
    {
        CChkListBox* list = dialog->recipientList();
        for (int i = 0; i < list->GetCount(); ++i)
            list->SetCheck(i, names.contains(list->GetText(i)));
    }
    LetterRecipient recipient(qint64 id)
    {
        LetterRecipient r;
        r.id = id;
        return r;
    }

    std::optional<AutoOpenDatabase::AutoIncrement> held;
    std::unique_ptr<CLetterMainDlg> dialog;
};
