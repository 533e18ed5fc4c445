// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "VarnServicesProvider.h"

#include "BaseInfoService.h"
#include "CommonService.h"
#include "DataCtrlService.h"
#include "SettingsService.h"

#include <varn/servicemembers.h>

namespace varn::hostfamily {

// examples/minimal-provider writes the same dispatch out, on purpose: an
// example to copy shares no code with the reference family.
QObject *VarnServicesProvider::createService(const QString &progId)
{
    if (progId == QLatin1String(varn::ProgId::BaseInfo))
        return new BaseInfoService;
    if (progId == QLatin1String(varn::ProgId::Common))
        return new CommonService;
    if (progId == QLatin1String(varn::ProgId::DataCtrl))
        return new DataCtrlService;
    if (progId == QLatin1String(varn::ProgId::Settings))
        return new SettingsService;
    return nullptr;
}

} // namespace varn::hostfamily
