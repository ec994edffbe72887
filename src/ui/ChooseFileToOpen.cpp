#include "ui/ChooseFileToOpen.h"

#include <QFileDialog>

QString ChooseFileToOpen(QWidget* owner, const QString& startName, const QString& filters)
{
    if (ChooseFileToOpenAnswer)
        return ChooseFileToOpenAnswer();
    return QFileDialog::getOpenFileName(owner, QString(), startName, filters);
}
