// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT
#include "OwnImage.h"

#include "PickerLog.h"

#include <dlfcn.h>

namespace varn::picker {

namespace {

void *ownHandle = nullptr;

} // namespace

void OwnImage::hold()
{
    if (ownHandle)
        return;
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void *>(&OwnImage::hold), &info) == 0 || !info.dli_fname) {
        qCCritical(lcPicker, "cannot find the library's own file: unloading it while it is in use is not safe");
        return;
    }
    // The loaded image of that name, never a second copy of the file.
    ownHandle = dlopen(info.dli_fname, RTLD_LAZY | RTLD_NOLOAD);
    if (!ownHandle) {
        qCCritical(lcPicker, "cannot keep %s loaded (%s): unloading it while it is in use is not safe", info.dli_fname, dlerror());
        return;
    }
    qCDebug(lcPicker, "keeping the library loaded until FreeVarnImeWindow leaves no picker");
}

void OwnImage::release()
{
    if (!ownHandle)
        return;
    qCDebug(lcPicker, "the host may unload the library");
    dlclose(ownHandle);
    ownHandle = nullptr;
}

} // namespace varn::picker
