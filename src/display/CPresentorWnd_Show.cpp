// The full-screen show of the display surface and its calendar fields.
#include "display/CPresentorWnd.h"

#include "app/CVelmo2App.h"
#include "calendar/LocalClock.h"
#include "calendar/VekLocationRows.h"
#include "core/AutoOpenDatabase.h"
#include "core/LanguageDocument.h"
#include "display/CPresentorItem_RichText.h"
#include "display/CPresentorWnd_Scroll.h"
#include "display/IdleInhibitor.h"
#include "display/MountedVolumeWatch.h"
#include "settings/Velmo2Settings.h"
#include "ui/CRichTextBox.h"

#include <QMutexLocker>
#include <QScreen>

namespace {

QList<VekLocation> userLocations(CVelmo2App& app)
{
    // The guard lives until the return, so it spans the whole load.
    AutoOpenDatabase::AutoIncrement guard(&app.database);
    return LoadVekLocations(app.database.GetDatabase());
}

// The designer's scrolling frame when it shows the surface.
CPresentorWnd_Scroll* frameShowing(QWidget* surface)
{
    // A scroll area's widget is a child of its viewport, so the frame is two parents up. Comparing
    // the content rules out other children of the viewport.
    QWidget* viewport = surface->parentWidget();
    auto* frame = viewport ? qobject_cast<CPresentorWnd_Scroll*>(viewport->parentWidget()) : nullptr;
    return frame && frame->GetContent() == surface ? frame : nullptr;
}

} // namespace

// Entering saves the parent, geometry, frame and each item's RTF; leaving puts them back. A call
// that changes nothing returns at once, so the saved state is never overwritten in the middle of a
// show.
void CPresentorWnd::SetFullScreen(bool fullScreen)
{
    if (fullScreen == fullScreen_)
        return;
    if (fullScreen) {
        SelectItem(nullptr);
        dragging_ = false;
        savedParent_ = parentWidget();
        savedRect_ = geometry();
        QWidget* designer = savedParent_ ? savedParent_->window() : nullptr;
        QScreen* screen = designer ? designer->screen() : this->screen();
        // Set before the geometry changes, because resizeEvent lays out for the show only while
        // this flag is on.
        fullScreen_ = true;
        // Looked up while the surface is still inside the frame: once it is lent or has a new
        // parent, frameShowing finds nothing.
        savedFrame_ = frameShowing(this);
        if (savedFrame_)
            savedFrame_->LendContent();
        // A window of its own, owned by the designer, so that it stays above it.
        setParent(designer, Qt::Window | Qt::FramelessWindowHint);
        setGeometry(screen->geometry());
        inhibitor_ = IdleInhibitor::Make();
        inhibitor_->Inhibit(tr("A display screen is showing"));
        setCursor(Qt::BlankCursor);
        ApplyDisplayLayout(false, fitText_);
        for (PresentorItemNode& node : items_) {
            node.item->SetInShow(true);
            // The text is kept with its references, before ApplyCalendarFields fills them in. That
            // method starts from this copy each time, so a new day can still find "[0]" after the
            // first values have replaced it on screen.
            if (auto* text = dynamic_cast<CPresentorItem_RichText*>(node.item.get()); text && text->GetRichTextBox())
                node.savedText = text->GetRichTextBox()->GetRtf();
        }
        ApplyCalendarFields();
        showFullScreen();
        activateWindow();
        setFocus();
        dateTimer_.start(kDateTimerMs);
        return;
    }
    // Cleared first, so that the resize back to the old geometry does not scale the items for the
    // show again.
    fullScreen_ = false;
    dateTimer_.stop();
    // The surface returns to its old parent before the frame adopts it as its content again.
    setParent(savedParent_, Qt::Widget);
    setGeometry(savedRect_);
    if (savedFrame_)
        savedFrame_->TakeContentBack(this);
    savedFrame_ = nullptr;
    if (inhibitor_)
        inhibitor_->Release();
    inhibitor_.reset();
    unsetCursor();
    ApplyDisplayLayout(true, fitText_);
    for (PresentorItemNode& node : items_) {
        node.item->SetInShow(false);
        // A null savedText means that nothing was saved for this item when the show began, so its
        // present text stays. Clearing it below makes it null again for the next show.
        if (auto* text = dynamic_cast<CPresentorItem_RichText*>(node.item.get()); text && !node.savedText.isNull())
            text->SetRtf(node.savedText);
        node.savedText.clear();
    }
    // setParent hides the widget, so a surface without a former parent stays hidden after the
    // show.
    if (savedParent_)
        show();
}

void CPresentorWnd::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A window manager may settle the show's size after it began.
    if (fullScreen_)
        ApplyDisplayLayout(false, fitText_);
}

// Works from designRect each time, so repeated resizes do not add up rounding errors. With restore
// the items return to their design rectangles and scale 1.
void CPresentorWnd::ApplyDisplayLayout(bool restore, bool fit)
{
    const QSize client = size();
    // At the design size nothing needs scaling, and an empty resolution gives no ratio to scale
    // by.
    if (client == resolution_ || resolution_.isEmpty())
        restore = true;
    const float rx = float(client.width()) / float(std::max(1, resolution_.width()));
    const float ry = float(client.height()) / float(std::max(1, resolution_.height()));
    for (PresentorItemNode& node : items_) {
        auto* text = dynamic_cast<CPresentorItem_RichText*>(node.item.get());
        if (restore) {
            node.displayRect = node.designRect;
            node.item->setGeometry(node.designRect);
            if (text)
                text->SetScale(1, 1);
            continue;
        }
        const QRect& d = node.designRect;
        // The start edges are cut down and the end edges rounded, and the size is their
        // difference. For a design of 800x600 shown at 1600x900 the ratios are 2 and 1.5: an item
        // at (101, 101) of 50x50 gets left 202, top 151, right 302 and bottom 227, so 100x76.
        const int left = int(float(d.left()) * rx), top = int(float(d.top()) * ry);
        const int right = int(float(d.left() + d.width()) * rx + 0.5f);
        const int bottom = int(float(d.top() + d.height()) * ry + 0.5f);
        node.displayRect = QRect(left, top, right - left, bottom - top);
        // Outside the show only displayRect is updated; the item itself stays where it is.
        if (fullScreen_)
            node.item->setGeometry(node.displayRect);
        if (fit && text)
            text->SetScale(rx, ry);
    }
}

void CPresentorWnd::ComputeCalendarFields()
{
    CVelmo2App* app = AfxGetApp();
    CalendarFieldDay day;
    day.date = TodayCivilDate();
    if (app) {
        day.vek = app->settings.Vek;
        day.place = app->settings.Vek_Parsha_Mode;
        day.english = app->languageCode != QLatin1String("he");
        // Only a location id from kUserLocationIdBase up needs the user's own rows, so the
        // database is read just for those.
        const bool userLocation = day.vek.iTimeZone >= kUserLocationIdBase;
        day.location = GetVekLocation(day.vek.iTimeZone, userLocation ? userLocations(*app) : QList<VekLocation>());
    } else {
        day.location = GetVekLocation(0, {});
    }
    fields_ = ComputeCalendarFieldTexts(day);
    // Taken from the same reading of the clock as the fields. If midnight passes during the
    // computation, OnDateTimer still sees a different date and fills them in again.
    fieldsDate_ = day.date;
}

void CPresentorWnd::ApplyCalendarFields()
{
    ComputeCalendarFields();
    for (PresentorItemNode& node : items_) {
        auto* text = dynamic_cast<CPresentorItem_RichText*>(node.item.get());
        if (!text || !text->GetRichTextBox())
            continue;
        bool replaced = false;
        const QString shown = SubstituteCalendarFields(node.savedText, fields_, &replaced);
        // An item without references keeps its RTF untouched.
        if (replaced)
            text->SetRtf(shown);
    }
}

void CPresentorWnd::OnDateTimer()
{
    if (!fullScreen_) {
        dateTimer_.stop();
        return;
    }
    if (TodayCivilDate() != fieldsDate_)
        ApplyCalendarFields();
}

void CPresentorWnd::SetDriveWatch(bool watch)
{
    // Dropping the watch ends the polling, but the volumes noted so far stay in drives_.
    if (!watch) {
        volumeWatch_.reset();
        return;
    }
    if (!volumeWatch_)
        volumeWatch_ = std::make_unique<MountedVolumeWatch>(
            [this](const QString& volume, bool removed) { OnDriveChange(volume, removed); });
}

void CPresentorWnd::OnDriveChange(const QString& volume, bool removed)
{
    QMutexLocker lock(&drivesLock_);
    // Removing first keeps one entry per volume; one that arrives again moves to the end.
    drives_.removeAll(volume);
    if (!removed)
        drives_.append(volume);
}

QStringList CPresentorWnd::DriveList() const
{
    QMutexLocker lock(&drivesLock_);
    return drives_;
}
