// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "host/DataCtrlService.h"

#include "OleError.h"

namespace varn::picker {

using namespace varn::platform;

// Sends SQL text to the host and passes the answer on unparsed, provided its type is exactly
// QByteArray.
DataCtrlService::DataCtrlService()
    : HostService(varn::ProgId::DataCtrl)
{
}

QByteArray DataCtrlService::openSql(const QString &sql) const
{
    const QVariant packet = call(varn::Member::OpenSQL, {sql});
    // canConvert would be too lax here: a QString converts to QByteArray, so plain text would pass
    // for a packet.
    if (packet.metaType() != QMetaType::fromType<QByteArray>()) {
        throw EOleError(QStringLiteral("%1 returned a %2 instead of a data packet")
                            .arg(qualifiedName(varn::Member::OpenSQL),
                                 QString::fromLatin1(packet.isValid() ? packet.typeName() : "nothing")));
    }
    return packet.toByteArray();
}

} // namespace varn::picker
