// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_PLATFORM_CHECKLISTITEM_H
#define VARN_PLATFORM_CHECKLISTITEM_H

#include "Pinyin.h"

#include <QString>

namespace varn::platform {

// One item of the check list: what it shows, whether it is ticked, and what
// the list keeps beside it to find and present it.
struct CheckListItem
{
    CheckListItem(const QString &name, bool ticked = false)
        : text(name)
        , checked(ticked)
        , keys(searchKeysOf(name))
    {
    }

    QString text;
    bool checked = false;
    // What typing finds the item by, besides its text.
    SearchKeys keys;
};

} // namespace varn::platform

#endif
