// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "SampleLists.h"

#include "ExpectedQuery.h"
#include "SampleDatabase.h"

#include <QSqlDatabase>
#include <QSqlQuery>

// Builds a map from instrument id to item names by seeding an in-memory SQLite database and
// running the picker's query for each id. The static local is filled on the first call, and later
// calls return the same implicitly shared map.
QMap<int, QStringList> SampleLists::byInstrument()
{
    static const QMap<int, QStringList> lists = [] {
        const QString connection = QStringLiteral("varn_sample_lists");
        QMap<int, QStringList> found;
        {
            // This inner block ends the life of db and the queries before removeDatabase(), which
            // warns about a connection still in use.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
            db.setDatabaseName(QStringLiteral(":memory:"));
            if (!db.open())
                qFatal("cannot open an in-memory SQLite database");
            varn::hostfamily::SampleDatabase::seed(db);
            QSqlQuery instruments(QStringLiteral("select distinct InstId from Lis_InstOrder order by InstId"), db);
            QList<int> ids;
            while (instruments.next())
                ids.append(instruments.value(0).toInt());
            for (const int id : ids) {
                QSqlQuery items(expectedPickerQuery(id), db);
                QStringList names;
                while (items.next())
                    names.append(items.value(0).toString());
                // An instrument without items gets no key at all.
                if (!names.isEmpty())
                    found.insert(id, names);
            }
        }
        QSqlDatabase::removeDatabase(connection);
        return found;
    }();
    return lists;
}
