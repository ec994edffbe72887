// The program's main window as the lower rungs see it: a plain widget (its
// title is what the program shows there), the receipt logo slot and the idle
// counter, for tests of what reads them.
#pragma once

#include "app/IMainWindow.h"

#include <QWidget>

struct TestMainWindow : IMainWindow {
    QWidget window;
    QWidget* widget() override { return &window; }
    int DoModal() override { return 0; }
    int& idleCounter() override { return idle; }
    bool restartRequested() const override { return false; }
    void UpdateTitle(const QString&) override { }
    void ShowDatabaseOpenError(const QString&) override { }
    std::optional<QImage>& receiptLogo() override { return logo; }
    int idle = -1;
    std::optional<QImage> logo;
};
