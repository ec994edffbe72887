/*
 * Lists built-in places first and the user's own after them, and turns the chosen row into a
 * location id. Each row carries a value that tells the two kinds apart, and the Update and Delete
 * buttons follow it. Adding and updating run the location editor on the shared list of places,
 * after which the matching row is added or rewritten. The list of places and the database holder
 * belong to the caller and must outlive the dialog.
 */
#include "calendar_window/CVEKTimeZonesDlg.h"

#include "calendar/VekLocationRows.h"
#include "calendar_window/CVEKLocationDlg.h"
#include "core/LanguageDocument.h"
#include "platform/widgets/CButtonST.h"
#include "ui/CMessageBoxDlg.h"
#include "ui/SaveFailureNotice.h"
#include "ui_CVEKTimeZonesDlg.h"

namespace {

QString rowText(const VekLocation& location, bool english)
{
    return QStringLiteral("%1 (%2)").arg(english ? location.name_eng : location.name_heb).arg(location.candle_dif);
}

// The pointer leads into the caller's list, so use it before that list changes. Null means no list
// or no such id.
const VekLocation* locationOfId(const QList<VekLocation>* locations, int id)
{
    if (locations)
        for (const VekLocation& location : *locations)
            if (location.id == id)
                return &location;
    return nullptr;
}

bool englishUserNames() { return LanguageDocument::code != QLatin1String("he"); }

} // namespace

CVEKTimeZonesDlg::CVEKTimeZonesDlg(QWidget* parent, AutoOpenDatabase* holder, QList<VekLocation>* locations)
    : CSKDialog(DialogTemplates::CVEKTimeZonesDlg, parent), ui_(std::make_unique<Ui::CVEKTimeZonesDlg>()),
      holder_(holder), locations_(locations)
{
    ui_->setupUi(body());
    onCommand(Add, &CVEKTimeZonesDlg::OnAdd);
    onCommand(Update, &CVEKTimeZonesDlg::OnUpdate);
    onCommand(Delete, &CVEKTimeZonesDlg::OnDelete);
    connect(ui_->locationsList, &QListWidget::currentRowChanged, this, [this] { renewButtons(); });
    connect(ui_->locationsList, &QListWidget::itemDoubleClicked, this, [this] { OnOK(); });
}

CVEKTimeZonesDlg::~CVEKTimeZonesDlg() = default;

QListWidget* CVEKTimeZonesDlg::list() const { return ui_->locationsList; }

int CVEKTimeZonesDlg::rowValue(int row) const
{
    // With no current row the row number is -1, there is no item, and the answer is -1 as for a
    // built-in place.
    const QListWidgetItem* item = list()->item(row);
    return item ? item->data(Qt::UserRole).toInt() : -1;
}

bool CVEKTimeZonesDlg::OnInitDialog()
{
    SetSkin(1);
    SetWindowText(tr("Choose Time-Zone"));
    for (auto* button : body()->findChildren<CButtonST*>())
        button->SetFaceColor(backgroundColor());
    // Built-in places are named in English only for an English interface, the
    // user's own in English for any language but Hebrew.
    const QList<VekLocation>& builtins = VekBuiltinLocations();
    for (const VekLocation& location : builtins)
        addRow(location, -1, LanguageDocument::code == QLatin1String("en"));
    // Built-in places are added first and in order, so their id is also their row number.
    if (m_nLocationId >= 0 && m_nLocationId < builtins.size())
        selectRow(m_nLocationId);
    // Without a list of the user's places the loop runs over an empty one.
    for (const VekLocation& location : locations_ ? *locations_ : QList<VekLocation>()) {
        addRow(location, location.id, englishUserNames());
        // Ids of the user's places are shifted by kUserLocationIdBase to keep them apart from
        // built-in row numbers.
        if (m_nLocationId >= kUserLocationIdBase && m_nLocationId == location.id + kUserLocationIdBase)
            selectRow(list()->count() - 1);
    }
    renewButtons();
    return true;
}

void CVEKTimeZonesDlg::addRow(const VekLocation& location, int value, bool english)
{
    list()->addItem(rowText(location, english));
    // The value must be set before the row is selected, because renewButtons reads it.
    list()->item(list()->count() - 1)->setData(Qt::UserRole, value);
}

void CVEKTimeZonesDlg::selectRow(int row)
{
    list()->setCurrentRow(row);
    list()->scrollToItem(list()->item(row));
    // Called directly because the list sends no row change when the row was already current, as
    // after an update.
    renewButtons();
}

void CVEKTimeZonesDlg::renewButtons()
{
    const int row = list()->currentRow();
    const bool user = row >= 0 && rowValue(row) >= 0;
    EnableDlgItem(Update, user);
    EnableDlgItem(Delete, user);
}

void CVEKTimeZonesDlg::OnAdd()
{
    CVEKLocationDlg editor(this, holder_, locations_);
    editor.m_nId = -1;
    // The editor's result is an index into the list of places, not a record id, so it is checked
    // against the list's size.
    if (editor.DoModal() != IDOK || editor.m_nResult < 0 || !locations_ || editor.m_nResult >= locations_->size())
        return;
    const VekLocation& added = locations_->at(editor.m_nResult);
    addRow(added, added.id, englishUserNames());
    selectRow(list()->count() - 1);
}

void CVEKTimeZonesDlg::OnUpdate()
{
    const int row = list()->currentRow();
    const int id = rowValue(row);
    if (row < 0 || id < 0)
        return;
    CVEKLocationDlg editor(this, holder_, locations_);
    editor.m_nId = id;
    if (editor.DoModal() != IDOK)
        return;
    // Looked up again by id after the editor closes, so the row shows the values now in the list.
    if (const VekLocation* updated = locationOfId(locations_, id))
        list()->item(row)->setText(rowText(*updated, englishUserNames()));
    selectRow(row);
}

void CVEKTimeZonesDlg::OnDelete()
{
    const int row = list()->currentRow();
    const int id = rowValue(row);
    if (row <= 0 || id < 0)
        return;
    if (!CMessageBoxDlg::AskBeforeLoss(
            this, Translate(QStringLiteral("Global"), QStringLiteral("DELETE_RECORD_PROMPT"))))
        return;
    // The row goes only with its table row, so the list never shows a place that is still stored.
    if (!locations_ || DeleteVekLocation(holder_, *locations_, id) != 1) {
        ShowSaveFailureBox(this);
        return;
    }
    // takeItem hands the item over to the caller, which has to delete it.
    delete list()->takeItem(row);
    renewButtons();
}

void CVEKTimeZonesDlg::OnOK()
{
    const int row = list()->currentRow();
    // With nothing selected, OK closes the dialog and leaves the id it was given.
    if (row < 0) {
        EndDialog(IDOK);
        return;
    }
    const int value = rowValue(row);
    // A positive value is a user's record id: record 3 becomes kUserLocationIdBase + 3, the form
    // OnInitDialog looks for.
    m_nLocationId = value <= 0 ? row : value + kUserLocationIdBase;
    EndDialog(IDOK);
}
