// What the application object needs of the main window. The main window lives
// in the user-interface layer, above the core; it implements this interface
// and the program installs a factory for it (CVelmo2App::SetMainWindowFactory).
#pragma once

#include <QImage>
#include <QString>

#include <optional>

class QWidget;

class IMainWindow {
public:
    virtual ~IMainWindow() = default;

    virtual QWidget* widget() = 0;
    virtual int DoModal() = 0;
    // Seconds without user input; negative while the idle lock is off.
    virtual int& idleCounter() = 0;
    // Set when the language was changed and the main loop should run again.
    virtual bool restartRequested() const = 0;
    // Shows the database path of this pass in the title (empty: the default file).
    virtual void UpdateTitle(const QString& databasePath) = 0;
    // The database could not be opened while the window is up (a balloon over it).
    virtual void ShowDatabaseOpenError(const QString& text) = 0;
    // The synagogue's logo as receipts and reports print it, read once per pass.
    virtual std::optional<QImage>& receiptLogo() = 0;
};
