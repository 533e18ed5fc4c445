// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_HOSTFAMILY_DATACTRLSERVICE_H
#define VARN_HOSTFAMILY_DATACTRLSERVICE_H

#include <QObject>
#include <QVariant>

#include <memory>

namespace varn::hostfamily {

// Varn.DataCtrl: runs the caller's queries on the database of the host
// settings, through a connection of its own opened on first use.
class DataCtrlService : public QObject
{
    Q_OBJECT

public:
    explicit DataCtrlService(QObject *parent = nullptr);
    ~DataCtrlService() override;

    // The query's rows as a data packet (QByteArray) whose fields are the
    // result's column names, as the database names them (PostgreSQL folds
    // unquoted names to lower case). A database that cannot be opened or a
    // failing query throws HostFamilyError with the driver's message; after a
    // failing query the next call connects afresh.
    //
    // The query runs a second time only when the connection was lost before
    // its result came: once, on a new connection through the settings' list
    // of servers, in a read-only transaction. That is safe for reads, which
    // is what this member serves; a statement that writes fails in the
    // repeat rather than running twice. A failed repeat throws one
    // HostFamilyError with both failures.
    Q_INVOKABLE QVariant OpenSQL(const QString &sql);

private:
    class Private;
    std::unique_ptr<Private> d;
};

} // namespace varn::hostfamily

#endif
