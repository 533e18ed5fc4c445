#include "host/DataCtrlService.h"

#include "automation/OleError.h"

namespace varn::picker {

using namespace varn::platform;

DataCtrlService::DataCtrlService()
    : HostService(QStringLiteral("Varn.DataCtrl"))
{
}

QByteArray DataCtrlService::openSql(const QString &sql) const
{
    const QVariant packet = call(QStringLiteral("OpenSQL"), {sql});
    if (packet.metaType() != QMetaType::fromType<QByteArray>()) {
        throw EOleError(QStringLiteral("Varn.DataCtrl.OpenSQL returned a %1 instead of a data packet")
                            .arg(QString::fromLatin1(packet.isValid() ? packet.typeName() : "nothing")));
    }
    return packet.toByteArray();
}

} // namespace varn::picker
