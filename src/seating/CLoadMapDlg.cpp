/*
 * Fills a list with the stored hall names and hands the chosen one back in chosenName.
 * OnInitDialog reads the names once and shows either the list or a hint in its place; the Load
 * button follows the current row, and both OK and a double click end in OnOK.
 */
#include "seating/CLoadMapDlg.h"

#include "core/LanguageDocument.h"
#include "core/ReadWatch.h"
#include "seating/HallRows.h"
#include "ui/DialogTemplates.h"
#include "ui/EmptyResultNotice.h"
#include "ui_CLoadMapDlg.h"

#include <QLabel>
#include <QListWidget>

namespace {

QString seatMapping(const char* key) { return Translate(QStringLiteral("SeatMapping"), QLatin1String(key)); }

} // namespace

CLoadMapDlg::CLoadMapDlg(QWidget* parent, SQLite::Database* db)
    : CSKDialog(DialogTemplates::CLoadMapDlg, parent), ui_(std::make_unique<Ui::CLoadMapDlg>()), db_(db)
{
    ui_->setupUi(body());
    setWindowTitle(tr("Load hall"));
    connect(ui_->hallsList, &QListWidget::currentRowChanged, this, &CLoadMapDlg::updateLoadButton);
    connect(ui_->hallsList, &QListWidget::itemDoubleClicked, this, [this] { OnOK(); });
}

CLoadMapDlg::~CLoadMapDlg() = default;

QListWidget* CLoadMapDlg::list() const { return ui_->hallsList; }
QLabel* CLoadMapDlg::emptyHint() const { return ui_->emptyHint; }

bool CLoadMapDlg::OnInitDialog()
{
    SetSkin(1);
    // The watch is created before the names are read, so that its answer covers that read; the
    // hint's text below depends on it too.
    const ReadWatch read(db_);
    ui_->hallsList->addItems(StoredHallNames(db_));
    // A list read in part would offer some halls as if they were all.
    if (read.Failed())
        ui_->hallsList->clear();
    if (ui_->hallsList->count() > 0)
        ui_->hallsList->setCurrentRow(0);
    // An empty list on a new file would not say that halls come from saving one.
    const bool none = ui_->hallsList->count() == 0;
    ui_->hallsList->setVisible(!none);
    ui_->emptyHint->setVisible(none);
    if (none)
        ui_->emptyHint->setText(EmptyResultText(read, seatMapping("NO_HALLS_SAVED"), seatMapping("HALLS_NOT_LISTED")));
    // An empty list may signal no row change, so the button's first state is set directly.
    updateLoadButton();
    return true;
}

void CLoadMapDlg::updateLoadButton() { EnableDlgItem(IDOK, ui_->hallsList->currentItem() != nullptr); }

void CLoadMapDlg::OnOK()
{
    const QListWidgetItem* item = ui_->hallsList->currentItem();
    // Without a current row the dialog stays open and chosenName is left as it was.
    if (!item)
        return;
    chosenName = item->text();
    EndDialog(IDOK);
}
