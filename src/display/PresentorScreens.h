// The display screens kept by name in the database: saving the surface's
// screen (background, resolution, items with their pictures), loading one
// back, renaming, deleting and listing them. The designer owns one of these
// over its connection and its surface and asks it what to enable.
#pragma once

#include <QString>
#include <QStringList>

class CMenu;
class CPresentorWnd;
class QWidget;
namespace SQLite {
class Database;
}

class PresentorScreens {
public:
    static constexpr int kLongestName = 64;
    static constexpr int kFirstLoadCommand = 40000;
    static constexpr int kLoadCommandCount = 10000;

    // Neither is owned; without a connection nothing is read or written.
    PresentorScreens(SQLite::Database* db, CPresentorWnd* surface, QWidget* dialogParent = nullptr);

    // Under the name, or the current name when none is given (Save As when
    // there is none). Every statement is checked: a failure rolls the whole
    // save back, so the stored screen stays as it was, and is told.
    bool SavePresentation(const QString& name = QString());
    bool SavePresentationAs();
    // Replaces the surface's screen by the stored one; false when none has the name.
    bool LoadPresentation(const QString& name);
    bool RenamePresentation();
    bool DeletePresentation();
    void NewPresentation();

    QStringList StoredNames() const;
    // Refills the Load submenu with the stored names, commands 40000 and on.
    void RefreshLoadMenu(CMenu& loadMenu) const;

    QString currentName() const { return current_; }
    bool isLoaded() const { return loaded_; }
    // Rename and Delete apply to a screen that has a stored name.
    bool canRenameOrDelete() const { return !current_.isEmpty(); }

    // Trimmed, at most 64 characters, trimmed again.
    static QString CleanName(const QString& typed);

private:
    // The whole screen under the name in one transaction, or nothing of it.
    bool storeScreen(const QString& name);
    bool writeScreen(const QString& quotedName);
    bool writeItems(const QString& quotedName);
    QString askName(const QString& initial) const;
    void showNameError() const;
    void showNotStored() const;

    SQLite::Database* db_;
    CPresentorWnd* surface_;
    QWidget* dialogParent_;
    QString current_;
    bool loaded_ = false;
};
