// Ticks several member fees at once: for the fees of one member and for the
// fees to charge. Works on the connection its opener holds open.
#pragma once

#include "members/OpenHelpTopic.h"
#include "ui/CSKDialog.h"

#include <QList>

#include <memory>
#include <optional>

namespace Ui {
class CSelectFeesDlg;
}
namespace SQLite {
class Database;
}
class CChkListBox;

class CSelectFeesDlg : public CSKDialog {
    Q_OBJECT
public:
    enum Control : int { FeeList = 1180 };

    CSelectFeesDlg(QWidget* parent, SQLite::Database* database);
    ~CSelectFeesDlg() override;

    // The fees ticked when the dialog opens; on OK the ticked ones in list order.
    QList<qint64> chosenFeeIds;

    CChkListBox* feeList() const;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    // A pre-answer's text names the fee ids to tick, separated by commas.
    void applyPreAnswer(const PreAnswer& answer) override;

private:
    std::unique_ptr<Ui::CSelectFeesDlg> ui_;
    SQLite::Database* database_;
    std::optional<OpenHelpTopic> helpTopic_;
};
