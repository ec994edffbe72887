// A main window that only holds the receipt logo, for the layouts and the
// look options to read and replace it.
#pragma once

#include "app/IMainWindow.h"

struct LogoWindow : IMainWindow {
    QWidget* widget() override { return nullptr; }
    int DoModal() override { return 0; }
    int& idleCounter() override { return idle; }
    bool restartRequested() const override { return false; }
    void UpdateTitle(const QString&) override { }
    void ShowDatabaseOpenError(const QString&) override { }
    std::optional<QImage>& receiptLogo() override { return logo; }
    int idle = -1;
    std::optional<QImage> logo;
};
