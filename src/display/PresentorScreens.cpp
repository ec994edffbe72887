/*
 * Writes the surface's screen to two SQLite tables and reads it back: presentor_main holds the
 * name, background and resolution, presentor_items a row per item, tied to its screen by the name
 * in parent. Both ways of saving go through storeScreen, which runs writeScreen and writeItems
 * inside one transaction; rename and delete run a transaction of their own over both tables.
 * current_ is the stored name the surface stands for. Save As, rename and delete change it only
 * after the commit, and while it is empty a plain save turns into Save As.
 */
#include "display/PresentorScreens.h"

#include "core/LanguageDocument.h"
#include "core/PictureBlob.h"
#include "core/SQLiteDatabase.h"
#include "core/SQLiteTable.h"
#include "core/TextQuoting.h"
#include "display/CPresentorItem_Image.h"
#include "display/CPresentorItem_RichText.h"
#include "display/CPresentorWnd.h"
#include "ui/CInputBoxDlg.h"
#include "ui/CMenu.h"
#include "ui/CMessageBoxDlg.h"
#include "ui/CRichTextBox.h"
#include "ui/SaveFailureNotice.h"

#include <sqlite3.h>

namespace {

// The numbers LoadPresentation expects in the type column. They are stored data, so changing one
// would make existing rows load as the other kind or not at all.
enum ItemType { TextItem = 1, ImageItem = 2 };

// A cell of the item rows as an integer: absent or empty reads as 0.
int cell(const SQLite::Table& table, const char* column)
{
    return table.Value(QString::fromLatin1(column)).toInt();
}

QString presentorText(const char* key) { return Translate(QStringLiteral("Presentor"), QString::fromLatin1(key)); }

} // namespace

PresentorScreens::PresentorScreens(SQLite::Database* db, CPresentorWnd* surface, QWidget* dialogParent)
    : db_(db), surface_(surface), dialogParent_(dialogParent)
{
}

QString PresentorScreens::CleanName(const QString& typed)
{
    QString name = typed.trimmed();
    // The cut can fall just behind a space, hence the second trim: if the 64th character of a
    // 70-character name is a space, 63 characters remain.
    if (name.size() > kLongestName)
        name = name.left(kLongestName).trimmed();
    return name;
}

// Saving under a name other than the current one writes a copy: with "A" current and "B" given,
// "B" is stored while "A" stays current and the surface keeps its changed mark.
bool PresentorScreens::SavePresentation(const QString& name)
{
    if (!SQLite::Database::IsOpen(db_))
        return false;
    if (name.isEmpty() && current_.isEmpty())
        return SavePresentationAs();
    const QString target = name.isEmpty() ? current_ : name;
    if (!storeScreen(target)) {
        showNotStored();
        return false;
    }
    if (target == current_) {
        surface_->SetChanged(false);
        loaded_ = true;
    }
    return true;
}

// Shows no message itself, because its callers word the failure differently: SavePresentation
// reports a failed save, SavePresentationAs a problem with the name.
bool PresentorScreens::storeScreen(const QString& name)
{
    if (!db_->BeginTransaction())
        return false;
    // A failed commit takes the same way out as a failed write, since SQLite can refuse a commit
    // and leave the transaction open; the next BeginTransaction would then fail.
    if (!writeScreen(SqlQuote(name)) || !db_->CommitTransaction()) {
        // A transaction that SQLite already ended has nothing left to roll back.
        if (db_->InTransaction())
            db_->Execute(QStringLiteral("ROLLBACK TRANSACTION"));
        return false;
    }
    return true;
}

// Expects a name already passed through SqlQuote, as it is put between single quotes here and in
// writeItems. It must run inside a transaction, because it deletes the stored items before it
// writes the new ones.
bool PresentorScreens::writeScreen(const QString& quoted)
{
    const QSize resolution = surface_->GetResolution();
    // The old items go first, or a second save under the same name would add the items to those
    // already stored. The && chain stops at the first statement that fails.
    return db_->Execute(QStringLiteral("delete from presentor_items where parent='%1';").arg(quoted)) == SQLITE_OK
        && db_->Execute(QStringLiteral("replace into presentor_main (name, bkcolor, resx, resy) values('%1', %2, %3, %4)")
                            .arg(quoted, QString::number(surface_->GetBackgroundColor()),
                                QString::number(resolution.width()), QString::number(resolution.height())))
        == SQLITE_OK
        && writeItems(quoted);
}

bool PresentorScreens::writeItems(const QString& quoted)
{
    for (const PresentorItemNode& node : surface_->GetItems()) {
        const CPresentorItem_Base* item = node.item.get();
        const QRect& r = node.designRect;
        // Numbers are formatted first and the texts put in last, in one pass,
        // so that a "%1" inside a name or a text is never taken for a marker.
        QStringList values {QString::number(item->GetItemType()), QString::number(r.x()), QString::number(r.y()),
            QString::number(r.width()), QString::number(r.height()), QString::number(item->GetBorderStyle()),
            QString::number(item->GetBorderColor()), QString::number(item->GetBackgroundColor()),
            QString::number(int(item->GetImageStretch())), QString::number(int(item->GetImageConstrain()))};
        // Only rich text items have the text and scroll columns; for other items the insert leaves
        // those columns out.
        QString sql;
        if (const auto* text = dynamic_cast<const CPresentorItem_RichText*>(item)) {
            const QString rtf = text->GetRichTextBox() ? text->GetRichTextBox()->GetRtf() : QString();
            // These four go behind the ten common numbers, so indexes 0 to 9 fill the columns
            // before rtf and indexes 10 to 13 those after it. A new common number must move both
            // calls of mid below and the column lists with it.
            values << QString::number(text->GetScrollInterval()) << QString::number(text->GetScrollStep())
                   << QString::number(text->GetScrollMode()) << QString::number(int(text->GetScrollDown()));
            sql = QStringLiteral("insert into presentor_items (parent, type, x, y, cx, cy, border_style, border_color, "
                                 "bkcolor, image_stretch, image_constrain, rtf, scroll_speed, scroll_steps, "
                                 "scroll_mode, scroll_down) values ('%1', %2, '%3', %4)")
                      .arg(quoted, values.mid(0, 10).join(QStringLiteral(", ")), SqlQuote(rtf),
                          values.mid(10).join(QStringLiteral(", ")));
        } else {
            sql = QStringLiteral("insert into presentor_items (parent, type, x, y, cx, cy, border_style, border_color, "
                                 "bkcolor, image_stretch, image_constrain) values ('%1', %2)")
                      .arg(quoted, values.join(QStringLiteral(", ")));
        }
        if (db_->Execute(sql) != SQLITE_OK)
            return false;
        // The picture is bound as a blob by a second statement that finds the row through the last
        // inserted id, so no other insert may come between the two. An item without a picture
        // keeps bkimage unset, which is what LoadPresentation tests for.
        const QImage picture = item->GetBackgroundImage();
        if (!picture.isNull()
            && !SaveBitmapBlob(db_,
                QString::asprintf("update presentor_items set bkimage=? where id=%lld", db_->GetLastInsertRowId()),
                picture))
            return false;
    }
    return true;
}

// An empty answer stands both for a cancelled box and for a name of nothing but spaces; the
// callers give up silently on either.
QString PresentorScreens::askName(const QString& initial) const
{
    CInputBoxDlg box(dialogParent_);
    if (box.Show(presentorText("ENTER_PRESENTATION_NAME"), QString(), initial) != IDOK)
        return QString();
    return CleanName(box.value);
}

// A name already taken is the ordinary cause; a full disk or a file that
// takes no write is told as such, as no other name would be stored either.
void PresentorScreens::showNameError() const { ShowSaveFailureBox(dialogParent_, presentorText("NAME_ERROR")); }

void PresentorScreens::showNotStored() const
{
    ShowSaveFailureBox(dialogParent_, Translate(QStringLiteral("Global"), QStringLiteral("SAVE_FAILED")));
}

bool PresentorScreens::SavePresentationAs()
{
    if (!SQLite::Database::IsOpen(db_))
        return false;
    const QString name = askName(QString());
    if (name.isEmpty())
        return false;
    // The name, the changed mark and loaded_ are touched only once the screen is stored, so after
    // a failure the surface still belongs to its former name.
    if (!storeScreen(name)) {
        showNameError();
        return false;
    }
    current_ = name;
    surface_->SetChanged(false);
    loaded_ = true;
    return true;
}

bool PresentorScreens::LoadPresentation(const QString& name)
{
    if (!SQLite::Database::IsOpen(db_))
        return false;
    const QString quoted = SqlQuote(name);
    SQLite::Table screen = db_->QueryTable(
        QStringLiteral("select bkcolor, resx, resy from presentor_main where name='%1' LIMIT 1").arg(quoted));
    // Pictures are not fetched here: is_bkimage only tells whether the row has one, and the loop
    // below then reads it by the row's id.
    SQLite::Table items = db_->QueryTable(
        QStringLiteral("select id,type, x, y, cx, cy, border_style, border_color, bkcolor, (NOT bkimage IS NULL) as "
                       "is_bkimage, image_stretch, image_constrain, rtf, scroll_speed, scroll_steps, scroll_mode, "
                       "scroll_down from presentor_items where parent='%1'")
            .arg(quoted));
    // No row in presentor_main means no such screen. This is decided before the surface is
    // cleared, so its items stay, but they no longer belong to a stored name.
    if (!screen.ResetRow()) {
        current_.clear();
        return false;
    }
    surface_->RemoveAllItems();
    // Colours are read as 64-bit numbers because they are unsigned 32-bit values: 4294967295 does
    // not fit an int, and toInt would answer 0 for it.
    surface_->SetBackgroundColor(COLORREF(screen.Value(QStringLiteral("bkcolor")).toLongLong()));
    surface_->SetResolution(cell(screen, "resx"), cell(screen, "resy"), false);
    if (items.ResetRow()) {
        do {
            QImage picture;
            // SQLite answers the NOT ... IS NULL test with 1 or 0, so a leading 1 means the row
            // holds a picture.
            if (items.Value(QStringLiteral("is_bkimage")).startsWith(u'1'))
                picture = LoadBitmapBlob(db_,
                    QStringLiteral("select bkimage from presentor_items where id=%1").arg(items.Value(QStringLiteral("id"))));
            const bool stretch = cell(items, "image_stretch") == 1;
            const bool constrain = cell(items, "image_constrain") == 1;
            const int x = cell(items, "x"), y = cell(items, "y"), cx = cell(items, "cx"), cy = cell(items, "cy");
            const COLORREF background = COLORREF(items.Value(QStringLiteral("bkcolor")).toLongLong());
            const COLORREF border = COLORREF(items.Value(QStringLiteral("border_color")).toLongLong());
            const int borderStyle = cell(items, "border_style");
            // A row with any other type is passed over and the rest of the screen still loads.
            switch (cell(items, "type")) {
            case ImageItem:
                surface_->AddImageItem(x, y, cx, cy, picture, background, stretch, constrain, borderStyle, border);
                break;
            case TextItem:
                // Unlike an image item, a text item gets its picture in a separate step, and only
                // if the surface gave an item back and the row had a picture.
                if (auto* text = surface_->AddRichTextItem(x, y, cx, cy, items.Value(QStringLiteral("rtf")), background,
                        cell(items, "scroll_speed"), cell(items, "scroll_steps"), cell(items, "scroll_mode"),
                        cell(items, "scroll_down") == 1, borderStyle, border);
                    text && !picture.isNull())
                    text->SetBackgroundImage(picture, stretch, constrain);
                break;
            default:
                break;
            }
        } while (items.NextRow());
    }
    // Comes after the items are added, so that whatever mark filling the surface leaves does not
    // make a freshly loaded screen count as edited.
    surface_->SetChanged(false);
    current_ = name;
    loaded_ = true;
    return true;
}

// Changes only the stored name. The surface is not written, so edits not yet saved stay unsaved
// and its changed mark is left alone.
bool PresentorScreens::RenamePresentation()
{
    if (current_.isEmpty() || !SQLite::Database::IsOpen(db_))
        return false;
    const QString name = askName(current_);
    if (name.isEmpty())
        return false;
    const QString to = SqlQuote(name), from = SqlQuote(current_);
    // Both tables change in one transaction, because items find their screen by name: with only
    // presentor_main renamed, the screen would load without its items. Both names are filled in by
    // one arg call, so a "%2" typed into the new name is not taken for a marker.
    const bool renamed = db_->BeginTransaction()
        && db_->Execute(QStringLiteral("UPDATE presentor_main SET name='%1' WHERE name='%2'; UPDATE presentor_items "
                                       "SET parent='%1' WHERE parent='%2'")
                            .arg(to, from))
            == SQLITE_OK
        && db_->CommitTransaction();
    if (!renamed) {
        if (db_->InTransaction())
            db_->Execute(QStringLiteral("ROLLBACK TRANSACTION"));
        showNameError();
        return false;
    }
    current_ = name;
    return true;
}

bool PresentorScreens::DeletePresentation()
{
    if (!loaded_ || current_.isEmpty() || !SQLite::Database::IsOpen(db_))
        return false;
    if (!CMessageBoxDlg::AskBeforeLoss(dialogParent_, presentorText("DELETE_PROMPT")))
        return false;
    const QString quoted = SqlQuote(current_);
    // One arg call fills both places marked %1, and the transaction keeps items from being left
    // behind without their screen.
    const bool deleted = db_->BeginTransaction()
        && db_->Execute(QStringLiteral("DELETE FROM presentor_main WHERE name='%1'; DELETE FROM presentor_items WHERE "
                                       "parent='%1'")
                            .arg(quoted))
            == SQLITE_OK
        && db_->CommitTransaction();
    if (!deleted) {
        if (db_->InTransaction())
            db_->Execute(QStringLiteral("ROLLBACK TRANSACTION"));
        showNotStored();
        return false;
    }
    // The items stay on the surface; with no current name, the next plain save asks for one.
    current_.clear();
    return true;
}

void PresentorScreens::NewPresentation()
{
    // Clears the items and the background but leaves the resolution as it is. Nothing is asked or
    // stored here, so unsaved edits are gone after this call.
    surface_->RemoveAllItems();
    surface_->SetBackgroundColor(0xFFFFFF);
    surface_->SetChanged(false);
    current_.clear();
    loaded_ = false;
}

QStringList PresentorScreens::StoredNames() const
{
    QStringList names;
    if (!SQLite::Database::IsOpen(db_))
        return names;
    SQLite::Table table = db_->QueryTable(QStringLiteral("SELECT name FROM presentor_main ORDER BY name ASC"));
    if (table.ResetRow()) {
        // The size is tested after each name is added, so the list ends at 10000 names and the
        // menu commands stay within 40000 to 49999.
        do
            names << table.Value(0);
        while (names.size() < kLoadCommandCount && table.NextRow());
    }
    return names;
}

void PresentorScreens::RefreshLoadMenu(CMenu& loadMenu) const
{
    if (!SQLite::Database::IsOpen(db_))
        return;
    // Deleting position 0 moves the remaining entries up, so repeating it empties the menu.
    while (loadMenu.GetMenuItemCount() > 0)
        loadMenu.DeleteMenu(0, MF_BYPOSITION);
    const QStringList names = StoredNames();
    // A command number is a position in the sorted list and not a stored id: the third name gets
    // 40002, and a new name sorting before it makes that 40003 at the next refill.
    for (int i = 0; i < names.size(); ++i)
        loadMenu.AppendMenu(MF_STRING, UINT(kFirstLoadCommand + i), names[i]);
}
