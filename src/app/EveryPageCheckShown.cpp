#include "app/EveryPageCheckShown.h"

#include "app/BackgroundFileCheck.h"
#include "app/CVelmo2App.h"
#include "app/WorkBesideWindows.h"

#include "core/DirectionalIsolate.h"
#include "core/LanguageDocument.h"
#include "core/SQLiteDatabase.h"
#include "platform/CWaitCursor.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include <sqlite3.h>

#include <optional>

namespace {

QString checkedFileOf(SQLite::Database& database)
{
    const char* name = sqlite3_db_filename(database.Handle(), "main");
    return name ? QDir::toNativeSeparators(QString::fromUtf8(name)) : QString();
}

class EveryPageCheckWindow : public QDialog {
public:
    EveryPageCheckWindow(QWidget* over, const QString& file) : QDialog(over)
    {
        setObjectName(QLatin1String(EveryPageCheckWindowName));
        // No close box: the check cannot be left half-way, and the open
        // goes on only once it has ended.
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        setWindowModality(Qt::ApplicationModal);
        setLayoutDirection(LanguageDocument::rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        setWindowTitle(Translate(QStringLiteral("Global"), QStringLiteral("DB_CHECKING_FILE_TITLE")));
        auto* words = new QLabel(
            Translate(QStringLiteral("Global"), QStringLiteral("DB_CHECKING_FILE")).arg(IsolateLeftToRight(file)));
        words->setWordWrap(true);
        words->setTextInteractionFlags(Qt::NoTextInteraction);
        // A reader says the window's title as it comes up, and this with it.
        setAccessibleDescription(words->text());
        auto* busy = new QProgressBar;
        busy->setRange(0, 0); // no measure: the check tells none
        busy->setTextVisible(false);
        busy->setAccessibleName(windowTitle());
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(words);
        layout->addWidget(busy);
        setMinimumWidth(420);
    }

protected:
    void reject() override { } // Escape leaves the window up while the check goes on
};

} // namespace

DatabaseFileState CheckEveryPageShown(SQLite::Database& database)
{
    if (!database.IsOpen() || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return CheckDatabaseFile(database, FileCheckDepth::EveryPage);
    const CWaitCursor wait;
    QWidget* over = QApplication::activeModalWidget();
    EveryPageCheckWindow window(over ? over : AfxGetMainWnd(), checkedFileOf(database));
    window.show();
    DatabaseFileState state = DatabaseFileState::Unreadable;
    WorkBesideWindows beside(nullptr);
    beside.run([&database, &state](const BackupProgress&) {
        // The check visits each page once: filling the connection's large
        // cache with them would cost the start more than the reading.
        std::optional<QString> cacheSize;
        database.QueryScalar(QStringLiteral("PRAGMA cache_size"), cacheSize);
        UseSmallPageCache(database);
        state = CheckDatabaseFile(database, FileCheckDepth::EveryPage);
        if (cacheSize)
            database.Execute(QStringLiteral("PRAGMA cache_size=%1").arg(cacheSize->toInt()));
    });
    return state;
}
