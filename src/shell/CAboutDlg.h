// The welcome screen: shown at start-up while "ShowWelcome" is on, from the
// About button and from the calendar window.
#pragma once

#include "ui/CSKDialog.h"

#include <memory>

namespace Ui {
class CAboutDlg;
}

class CAboutDlg : public CSKDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);
    ~CAboutDlg() override;

    enum Control : int { ShowWelcome = 1345, SupportMail = 1096, Website = 1462, Version = 1457 };
    // Empty while the product has no support address.
    static constexpr const char* SupportAddress = "";

protected:
    bool OnInitDialog() override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::unique_ptr<Ui::CAboutDlg> ui_;
};
