#ifndef VARN_PLATFORM_CHECKLISTITEM_H
#define VARN_PLATFORM_CHECKLISTITEM_H

#include <QString>

namespace varn::platform {

// One item of the check list: what it shows, whether it is ticked, and what
// the list keeps beside it to find and present it.
struct CheckListItem
{
    QString text;
    bool checked = false;
};

} // namespace varn::platform

#endif
