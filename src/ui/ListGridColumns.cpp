/*
 * Sets up a list grid in one pass, adding a translated heading and a sort type for each column
 * description.
 */
#include "ui/ListGridColumns.h"

#include "core/LanguageDocument.h"
#include "platform/widgets/CGridCtrl.h"

void SetUpListGrid(CGridCtrl* grid, bool rightToLeft, std::initializer_list<ListGridColumn> columns)
{
    grid->SetRightToLeft(rightToLeft);
    grid->EnableColumnReorder(true);
    grid->m_bColumnChooser = true;
    grid->SetFixedRowCount(1);
    for (const ListGridColumn& column : columns) {
        // InsertColumn returns the new column's index, which SetColumnType needs.
        const int col
            = grid->InsertColumn(Translate(QString::fromLatin1(column.section), QString::fromLatin1(column.key)));
        grid->SetColumnType(col, column.sortType);
    }
    grid->SetHeaderSort(true);
    grid->SetSingleRowSelection(true);
}
