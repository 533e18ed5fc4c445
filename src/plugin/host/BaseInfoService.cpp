// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "host/BaseInfoService.h"

#include "OleError.h"

namespace varn::picker {

using namespace varn::platform;

// Asks the host for one number through the inherited late-bound call and hands it on only if it
// converts to int.
BaseInfoService::BaseInfoService()
    : HostService(varn::ProgId::BaseInfo)
{
}

int BaseInfoService::displayStyle() const
{
    const QVariant style = call(varn::Member::DisplayStyle);
    bool ok = false;
    // Numeric text passes too, so "7" gives 7; an invalid answer leaves ok false.
    const int number = style.toInt(&ok);
    if (!ok) {
        throw EOleError(QStringLiteral("%1 returned \"%2\", which is not an integer")
                            .arg(qualifiedName(varn::Member::DisplayStyle), style.toString()));
    }
    return number;
}

} // namespace varn::picker
