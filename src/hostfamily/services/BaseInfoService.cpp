// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "BaseInfoService.h"

#include "HostSettings.h"

namespace varn::hostfamily {

// Answers the style from one HostSettings object built together with the service, so repeated
// DisplayStyle() calls read that same object instead of constructing settings again.
class BaseInfoService::Private
{
public:
    HostSettings settings;
};

BaseInfoService::BaseInfoService(QObject *parent)
    : QObject(parent)
    , d(std::make_unique<Private>())
{
}

BaseInfoService::~BaseInfoService() = default;

QVariant BaseInfoService::DisplayStyle()
{
    return d->settings.displayStyle();
}

} // namespace varn::hostfamily
