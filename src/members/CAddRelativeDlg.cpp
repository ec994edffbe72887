/*
 * Takes a first and a last name and inserts them as a new row in members, with the sex the opener
 * has set. Names are tidied when an edit is left and again in OnOK, which checks, writes, stores
 * the new row's id in newMemberId and closes with IDOK. If a name is missing or the write fails,
 * the dialog stays open with the names in place, so newMemberId is to be read only after IDOK.
 */
#include "members/CAddRelativeDlg.h"

#include "core/LanguageDocument.h"
#include "core/SQLiteDatabase.h"
#include "core/TextQuoting.h"
#include "members/FieldBalloon.h"
#include "members/TidiedName.h"
#include "platform/FormatC.h"
#include "platform/widgets/CBalloonHelp.h"
#include "platform/widgets/CButtonST.h"
#include "ui/SaveFailureNotice.h"
#include "ui_CAddRelativeDlg.h"

#include <QKeyEvent>

CAddRelativeDlg::CAddRelativeDlg(QWidget* parent, SQLite::Database* database)
    : CSKDialog(DialogTemplates::CAddRelativeDlg, parent), ui_(std::make_unique<Ui::CAddRelativeDlg>()),
      database_(database)
{
    ui_->setupUi(body());
    setWindowTitle(body()->windowTitle());
    for (int id : {LastName, FirstName})
        connect(qobject_cast<QLineEdit*>(item(id)), &QLineEdit::editingFinished, this, [this, id] { tidy(id); });
    for (QWidget* child : body()->findChildren<QWidget*>())
        child->installEventFilter(this);
}

// Closing moves the focus out of an edit, which must no longer reach this
// half-destroyed window.
CAddRelativeDlg::~CAddRelativeDlg()
{
    for (QObject* control : body()->findChildren<QObject*>()) {
        disconnect(control, nullptr, this, nullptr);
        control->removeEventFilter(this);
    }
}

bool CAddRelativeDlg::OnInitDialog()
{
    SetSkin(1);
    for (CButtonST* button : body()->findChildren<CButtonST*>())
        button->SetFaceColor(backgroundColor());
    ui_->lastNameEdit->setFocus();
    return true;
}

bool CAddRelativeDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (auto* button = qobject_cast<QAbstractButton*>(watched))
                button->click();
            else
                focusNextChild();
            // Both the main and the keypad Enter are consumed here, so the base class never sees
            // them and cannot act on them a second time.
            return true;
        }
    }
    return CSKDialog::eventFilter(watched, event);
}

void CAddRelativeDlg::applyPreAnswer(const PreAnswer& answer)
{
    if (answer.hasText) {
        // The last name is the part before the first bar and the first name is all the rest:
        // "Levi|Dan" gives Levi and Dan, and "Levi|Dan|Ari" gives the first name "Dan|Ari".
        SetDlgItemText(LastName, answer.text.section(u'|', 0, 0));
        SetDlgItemText(FirstName, answer.text.section(u'|', 1));
    }
    CSKDialog::applyPreAnswer(answer);
}

void CAddRelativeDlg::tidy(int id) { SetDlgItemText(id, TidiedName(GetDlgItemText(id))); }

void CAddRelativeDlg::OnOK()
{
    // Add pressed by a click or a shortcut never left the edit: tidy here too.
    tidy(FirstName);
    tidy(LastName);
    // Read only after tidying, so the empty check and the INSERT see the same text that the edits
    // show.
    const QString first = GetDlgItemText(FirstName);
    const QString last = GetDlgItemText(LastName);
    if (first.isEmpty() || last.isEmpty()) {
        ShowFieldBalloon(ui_->addButton, Translate(QStringLiteral("Members"), QStringLiteral("NO_FLNAME_ENTERED")), IDI_QUESTION);
        return;
    }
    if (!SQLite::Database::IsOpen(database_))
        return;
    if (database_->Execute(FormatC("INSERT INTO members (fname, lname, sex) VALUES('%s', '%s', %d)",
            SqlQuote(first).toUtf8().constData(), SqlQuote(last).toUtf8().constData(), sex))
        != 0) {
        if (const QString failure = SaveFailureText(); !failure.isEmpty())
            ShowFieldBalloon(ui_->addButton, failure, IDI_WARNING);
        return;
    }
    // Taken straight after the INSERT, because another insert on this connection would replace the
    // value.
    newMemberId = int(database_->GetLastInsertRowId());
    EndDialog(IDOK);
}
