// The calendar window's second tab: the selected day's events and its times
// of day, in two read-only boxes that the window fills.
#pragma once

#include "platform/widgets/Dialog.h"
#include "ui/DialogTemplates.h"

#include <memory>

namespace Ui {
class CVEKTimesEventsDlg;
}

class CVEKTimesEventsDlg : public Dialog {
    Q_OBJECT
public:
    static constexpr TemplatePair Templates {704, 705};
    enum Control : int { Events = 6002, Times = 6003 };

    // The English form for the language code "en", the Hebrew one otherwise.
    explicit CVEKTimesEventsDlg(QWidget* parent = nullptr);
    ~CVEKTimesEventsDlg() override;

    // Texts as the calendar builds them, lines after "\r\n".
    void SetEventsText(const QString& text);
    void SetTimesText(const QString& text);
    QString eventsText() const { return events_; }
    QString timesText() const { return times_; }

protected:
    // Enter and Esc belong to the calendar window.
    void keyPressEvent(QKeyEvent* event) override;

private:
    // blockWidth > 0 centres a column of that width in the box.
    void showText(int id, const QString& text, Qt::Alignment alignment, int blockWidth);

    std::unique_ptr<Ui::CVEKTimesEventsDlg> ui_;
    QString events_;
    QString times_;
};
