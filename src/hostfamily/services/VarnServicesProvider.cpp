#include "VarnServicesProvider.h"

#include "BaseInfoService.h"
#include "CommonService.h"
#include "DataCtrlService.h"
#include "SettingsService.h"

namespace varn::hostfamily {

QObject *VarnServicesProvider::createService(const QString &progId)
{
    if (progId == QLatin1String("Varn.BaseInfo"))
        return new BaseInfoService;
    if (progId == QLatin1String("Varn.Common"))
        return new CommonService;
    if (progId == QLatin1String("Varn.DataCtrl"))
        return new DataCtrlService;
    if (progId == QLatin1String("Varn.Settings"))
        return new SettingsService;
    return nullptr;
}

} // namespace varn::hostfamily
