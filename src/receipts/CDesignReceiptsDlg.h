// The receipt look options: which layout prints receipts, the texts printed
// on them, captions, border, copies and date wording, the strip layout's
// background colour, the full page's extra top spacing, and the synagogue's
// logo. The settings are edited in place on OK (the top spacing as it is
// typed); the logo is stored in the database on OK.
#pragma once

#include "ui/CSKDialog.h"

#include <memory>

namespace Ui {
class CDesignReceiptsDlg;
}
class CDecimalSpinCtrl;
class QLineEdit;
namespace SQLite {
class Database;
}

class CDesignReceiptsDlg : public CSKDialog {
    Q_OBJECT
public:
    enum Control : int {
        NormalDesign = 1525,
        ManualDesign = 1528,
        EditDesign = 1592,
        BackColor = 1060,
        LogoPreview = 1158,
        LoadLogo = 1159,
        RemoveLogo = 1160,
        TopSpacingEdit = 1651,
        TopSpacingSpin = 1652,
        CommentLabelFirst = 1282,
        DateFormatFirst = 1278,
    };

    CDesignReceiptsDlg(QWidget* parent, SQLite::Database* db);
    ~CDesignReceiptsDlg() override;

    // Two decimals, trailing zeros left out, 0 to 100 in steps of 0.1; the
    // edit becomes the spin's buddy.
    static void InitDecimalSpin(CDecimalSpinCtrl* spin, QLineEdit* edit);

    void OnLoadLogo();
    void OnRemoveLogo();
    void OnEditDesign();
    void OnChangeTopSpacing();

    // The logo decision of this run: kept (path empty, kept), replaced (path
    // set) or removed (path empty, not kept).
    QString pendingLogoPath() const { return m_logoPath; }
    bool keepsLogo() const { return m_logoKept; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void done(int result) override;

private:
    void showLogo(const QImage& logo);
    bool storeLogo();
    void tell(const char* section, const char* key);
    void tellNotSaved();

    std::unique_ptr<Ui::CDesignReceiptsDlg> ui_;
    SQLite::Database* m_db;
    QString m_logoPath;
    bool m_logoKept = true;
    bool m_helpTopicPushed = false;
};
