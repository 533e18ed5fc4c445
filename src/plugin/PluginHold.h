// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef COM_TOLVANE_EXAM_PLUGINHOLD_H
#define COM_TOLVANE_EXAM_PLUGINHOLD_H

#include "PickerLifetime.h"

#include <QList>

struct QMetaObject;

namespace varn::picker {

// What the plug-in keeps in the process while any picker exists: its own
// library image (OwnImage), and the post routine that ends the pickers of
// the process's lifetime as the host's application is destroyed. Given
// back, it first takes back from Qt the types registered with the
// information of its pickers' classes (ImageMetaTypes), then the post
// routine, and last the image, after which the host may unload the library.
class PluginHold : public PickerLifetime::Hold
{
public:
    void take() override;
    void adopt(platform::TForm *picker) override;
    void give() override;

private:
    // The classes of the pickers' objects: Qt may have registered the types
    // of their properties and methods with this image's information.
    QList<const QMetaObject *> m_pickerClasses;
};

} // namespace varn::picker

#endif
