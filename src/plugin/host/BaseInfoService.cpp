#include "host/BaseInfoService.h"

#include "automation/OleError.h"

namespace varn::picker {

using namespace varn::platform;

BaseInfoService::BaseInfoService()
    : HostService(QStringLiteral("Varn.BaseInfo"))
{
}

int BaseInfoService::displayStyle() const
{
    const QVariant style = call(QStringLiteral("DisplayStyle"));
    bool ok = false;
    const int number = style.toInt(&ok);
    if (!ok) {
        throw EOleError(QStringLiteral("Varn.BaseInfo.DisplayStyle returned \"%1\", which is not an integer")
                            .arg(style.toString()));
    }
    return number;
}

} // namespace varn::picker
