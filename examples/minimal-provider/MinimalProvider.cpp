// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "MinimalProvider.h"

#include "BaseInfoService.h"
#include "CommonService.h"
#include "DataCtrlService.h"

#include <varn/servicemembers.h>

namespace example {

// The reference provider's createService says the same: a provider is this
// one dispatch over the identifiers, and an example that builds on the
// installed headers alone and is meant to be copied writes it out rather
// than sharing it.
QObject *MinimalProvider::createService(const QString &progId)
{
    if (progId == QLatin1String(varn::ProgId::BaseInfo))
        return new BaseInfoService;
    if (progId == QLatin1String(varn::ProgId::Common))
        return new CommonService;
    if (progId == QLatin1String(varn::ProgId::DataCtrl))
        return new DataCtrlService;
    // Nothing is called on Varn.Settings: any QObject serves.
    if (progId == QLatin1String(varn::ProgId::Settings))
        return new QObject;
    return nullptr;
}

} // namespace example
