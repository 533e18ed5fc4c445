// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_PLATFORM_SERVICESLOG_H
#define VARN_PLATFORM_SERVICESLOG_H

#include <QLoggingCategory>

namespace varn::platform {

// The host services as the library finds and uses them: each directory
// scanned and each entry skipped, the provider that serves each
// identifier, every creation and release, and each call's outcome. Off
// unless QT_LOGGING_RULES="varn.services.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcServices)

}

#endif
