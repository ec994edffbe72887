// The database page of the settings dialog. It has no values of its own; each
// button acts at once and is not undone by Cancel: moving the database file to
// another folder, opening another database file, setting the number of the
// next receipt, and compacting the database.
#pragma once

#include "shell/CSettingsPage.h"

#include <functional>
#include <memory>
#include <optional>

namespace Ui {
class CSettingsPageDb;
}
namespace SQLite {
class Database;
}

class CSettingsPageDb : public CSettingsPage {
    Q_OBJECT
public:
    CSettingsPageDb(AutoOpenDatabase* database, Velmo2Settings* settings, QWidget* parent = nullptr);
    ~CSettingsPageDb() override;

    enum Control : int { ChangeFolder = 1055, OpenExternal = 1056, ResetReceiptNumbering = 1341, Vacuum = 1456 };

    // Called after another database file was opened, so that every page shows its settings.
    std::function<void()> onDatabaseChanged;
    // Asked before another file is taken up, whose settings the pages then
    // show: false when what the other pages hold is to stay as it is.
    std::function<bool()> settleOtherPages;

    void OnChangeFolder();
    void OnOpenExternal();
    void OnResetReceiptNumbering();
    void OnVacuum();

    // Moves the file: a rename where the system can, else a copy under a
    // temporary name, renamed when whole, and then the removal of the old file.
    // On failure the old file is where it was and no other copy is left.
    static bool MoveDatabaseFile(const QString& from, const QString& to);

    // Makes the next receipt get the given number, in one transaction. False
    // (and nothing changed) when receipts have reached that number already.
    static bool SetNextReceiptNumber(SQLite::Database* db, int next);
    // The number the next receipt gets: one above the highest used or reserved.
    static qint64 NextReceiptNumber(SQLite::Database* db);

protected:
    bool OnInitDialog() override;

private:
    void Tell(const QString& key, const QString& english);
    bool otherPagesSettled() const;
    bool newFileWanted(const QString& folder);
    std::optional<int> askNextReceiptNumber(SQLite::Database* db, qint64 lastUsed);
    void keepBackupsFolder(const QString& databasePath);
    // The numbering was not changed, and why.
    void tellNumberingRefused(const QString& reason);

    std::unique_ptr<Ui::CSettingsPageDb> ui_;
};
