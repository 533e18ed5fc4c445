#include "host/CommonService.h"

#include "automation/OleError.h"

namespace varn::picker {

using namespace varn::platform;

CommonService::CommonService()
    : HostService(QStringLiteral("Varn.Common"))
{
}

QString CommonService::iniInfo(const QString &section, const QString &key) const
{
    const QVariant value = call(QStringLiteral("IniInfo"), {section, key});
    if (!value.isValid() || value.isNull())
        return {};
    if (!value.canConvert<QString>()) {
        throw EOleError(QStringLiteral("Varn.Common.IniInfo returned a %1 for [%2] %3, which is not text")
                            .arg(QString::fromLatin1(value.typeName()), section, key));
    }
    return value.toString();
}

void CommonService::setIniInfo(const QString &section, const QString &key, int value) const
{
    call(QStringLiteral("setIniInfo"), {section, key, value});
}

void CommonService::prompt(const QString &message) const
{
    call(QStringLiteral("Prompt"), {message});
}

} // namespace varn::picker
