/*
 * Runs a modal file dialog, unless a preset answer function takes its place, and returns one path.
 */
#include "ui/ChooseFileToOpen.h"

#include "ui/FileChooserColumns.h"

#include <QFileDialog>

QString ChooseFileToOpen(QWidget* owner, const QString& startName, const QString& filters)
{
    if (ChooseFileToOpenAnswer)
        return ChooseFileToOpenAnswer();
    QFileDialog chooser(owner, QString(), startName, filters);
    chooser.setFileMode(QFileDialog::ExistingFile);
    ShowChooserTheProgramsWay(chooser);
    if (chooser.exec() != QDialog::Accepted)
        return QString();
    // value(0) gives an empty string should the list be empty.
    return chooser.selectedFiles().value(0);
}
