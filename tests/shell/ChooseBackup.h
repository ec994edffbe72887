// The backup chosen in the Backups window's list, as a click on its row
// chooses it.
#pragma once

#include "shell/CBackupsDlg.h"
#include "ui/CDoubleListBox.h"

#include <QFileInfo>

#include <gtest/gtest.h>

inline void ChooseBackup(CBackupsDlg& backups, const QString& backup)
{
    for (int item = 0; item < backups.list()->itemCount(); ++item)
        if (QFileInfo(backups.list()->secondText(item)) == QFileInfo(backup))
            backups.list()->SetCurSel(item);
    ASSERT_GE(backups.list()->selectedItem(), 0) << "listed: " << backup.toStdString();
}
