#include "ui/FileChooserColumns.h"

#include "calendar/CivilDateFormat.h"
#include "core/DirectionalIsolate.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QListView>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTreeView>

#include <cmath>
#include <iterator>

namespace {

QString words(const char* english) { return QCoreApplication::translate("FileChooserColumns", english); }

// Below a megabyte in whole kilobytes, rounded up as the desktop's file lists
// count them, so that no size reads "0" for a file that holds something;
// above it with one decimal while the number is small.
QString sizeText(qint64 bytes)
{
    constexpr double kilobyte = 1024.0;
    if (bytes < qint64(kilobyte * kilobyte))
        return words("%1 KB").arg(qint64(std::ceil(double(bytes) / kilobyte)));
    static const char* const larger[] = {"%1 MB", "%1 GB", "%1 TB"};
    double amount = double(bytes) / (kilobyte * kilobyte);
    size_t unit = 0;
    while (amount >= kilobyte && unit + 1 < std::size(larger)) {
        amount /= kilobyte;
        ++unit;
    }
    return words(larger[unit]).arg(QString::number(amount, 'f', amount < 10 ? 1 : 0));
}

QString kindText(const QFileInfo& file)
{
    if (file.isRoot())
        return words("Drive");
    if (file.isDir())
        return words("Folder");
    const QString suffix = file.suffix();
    return suffix.isEmpty() ? words("File") : words("%1 File").arg(suffix.toUpper());
}

// The date and the time as one left-to-right piece, so that in a Hebrew
// list the date stays left of its time, as in the backups list.
QString dateText(const QDateTime& when)
{
    const QDate day = when.date();
    return IsolateLeftToRight(FormatCivilDate(CivilDate(day.day(), day.month(), day.year())) + u' '
        + when.time().toString(QStringLiteral("HH:mm")));
}

class FileChooserColumns : public QIdentityProxyModel {
public:
    enum Column { SizeColumn = 1, KindColumn = 2, DateColumn = 3 }; // as QFileSystemModel orders them

    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files || !index.isValid())
            return QIdentityProxyModel::data(index, role);
        const QModelIndex file = mapToSource(index);
        switch (index.column()) {
        case SizeColumn:
            return files->isDir(file) ? QString() : sizeText(files->size(file));
        case KindColumn:
            return kindText(files->fileInfo(file));
        case DateColumn:
            return dateText(files->lastModified(file));
        default:
            return QIdentityProxyModel::data(index, role);
        }
    }
};

// Qt sizes the date column for a date of two-digit years, which would cut
// ours in the middle; a width the user gave it is kept.
void widenDateColumn(QFileDialog& chooser)
{
    auto* details = chooser.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!details)
        return;
    const QFontMetrics metrics = details->fontMetrics();
    const int wanted = metrics.horizontalAdvance(dateText(QDateTime(QDate(2000, 12, 28), QTime(20, 8))))
        + 4 * metrics.averageCharWidth();
    if (details->header()->sectionSize(FileChooserColumns::DateColumn) < wanted)
        details->header()->resizeSection(FileChooserColumns::DateColumn, wanted);
}

// A widget's painter writes in the program's direction, whatever the
// widget's own, so each path the location box shows carries its direction
// in its text.
class PathsLeftToRight : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        const QVariant shown = QIdentityProxyModel::data(index, role);
        if (role != Qt::DisplayRole || shown.typeId() != QMetaType::QString)
            return shown;
        return IsolateLeftToRight(shown.toString());
    }
};

void showLocationLeftToRight(QFileDialog& chooser)
{
    auto* location = chooser.findChild<QComboBox*>(QStringLiteral("lookInCombo"));
    if (!location || !location->model())
        return;
    location->setLayoutDirection(Qt::LeftToRight);
    // The box drops a model it owns when given another, and the chooser
    // goes on filling that one: it is handed to the chooser to keep.
    QAbstractItemModel* paths = location->model();
    paths->setParent(&chooser);
    auto* shown = new PathsLeftToRight(location);
    shown->setSourceModel(paths);
    location->setModel(shown);
}

// Each place's name in its own direction, so that a Latin name shortened
// in a Hebrew list loses its end to the "…", not the look of its start; a
// place that is not there (a drive taken out) shows grey, as Qt's own
// delegate of the list shows it.
class PlaceNames : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        constexpr int placeEnabledRole = Qt::UserRole + 2;
        if (const QVariant enabled = index.data(placeEnabledRole); enabled.isValid() && !enabled.toBool())
            option->state &= ~QStyle::State_Enabled;
        if (!option->text.isEmpty())
            option->text = QChar(0x2068) + option->text + QChar(0x2069); // FIRST STRONG ISOLATE ... POP
    }
};

// Qt gives the side list of places about 70 pixels, and a Hebrew chooser
// showed the home folder "home1" as "ome1", its start scrolled out of sight
// with no mark. The list is as wide as its longest name, up to a share of the
// chooser; a name longer still ends in "…" instead of scrolling.
void widenPlaces(QFileDialog& chooser)
{
    auto* places = chooser.findChild<QListView*>(QStringLiteral("sidebar"));
    auto* splitter = chooser.findChild<QSplitter*>(QStringLiteral("splitter"));
    if (!places || !splitter || splitter->count() != 2 || splitter->widget(0) != places)
        return;
    places->setItemDelegate(new PlaceNames(places));
    places->setTextElideMode(Qt::ElideRight);
    places->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const QFontMetrics metrics = places->fontMetrics();
    const int widest = std::min(places->sizeHintForColumn(0), 24 * metrics.averageCharWidth());
    const int wanted = widest + 2 * places->frameWidth() + metrics.averageCharWidth();
    QList<int> sizes = splitter->sizes();
    if (sizes[0] >= wanted)
        return; // as wide as a user left it before
    sizes[0] = wanted;
    sizes[1] = std::max(sizes[1], 4 * wanted);
    splitter->setSizes(sizes);
}

} // namespace

void ShowChooserTheProgramsWay(QFileDialog& chooser)
{
    // Parented to the chooser as well, so that a native chooser, which takes
    // no proxy, still frees it.
    chooser.setProxyModel(new FileChooserColumns(&chooser));
    widenDateColumn(chooser);
    showLocationLeftToRight(chooser);
    widenPlaces(chooser);
}
