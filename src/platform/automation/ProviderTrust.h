// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_PLATFORM_PROVIDERTRUST_H
#define VARN_PLATFORM_PROVIDERTRUST_H

#include <QString>

namespace varn::platform::ProviderTrust {

// Why a provider folder may not be trusted, empty when it may: after
// following links, it must be owned by this user or root and writable by
// its owner alone, so that nobody else can put a library there or replace
// one (as OpenSSH refuses key files).
QString whyNotFolder(const QString &path);

// The same of a provider file and of the folder it really lies in, after
// following links.
QString whyNotFile(const QString &path);

} // namespace varn::platform::ProviderTrust

#endif
