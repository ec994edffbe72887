// A fresh database file with every table, for the rules of members and
// honours, and a few shortcuts to fill and read it.
#pragma once

#include "OpenDatabaseFixture.h"

#include <QSet>

class MembersFixture : public OpenDatabaseFixture {
protected:
    // The first column of every row, as a set.
    QSet<QString> column(const QString& sql)
    {
        QSet<QString> values;
        SQLite::Table rows = db->QueryTable(sql);
        for (bool more = rows.ResetRow(); more; more = rows.NextRow())
            values << rows.Value(0);
        return values;
    }
};
