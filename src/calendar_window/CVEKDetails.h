// A fixed explanation of how the calendar computes its dates and times.
#pragma once

#include "ui/CSKDialog.h"

#include <memory>

namespace Ui {
class CVEKDetails;
}

class CVEKDetails : public CSKDialog {
    Q_OBJECT
public:
    explicit CVEKDetails(QWidget* parent = nullptr);
    ~CVEKDetails() override;

protected:
    bool OnInitDialog() override;

private:
    std::unique_ptr<Ui::CVEKDetails> ui_;
};
