// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "PluginHold.h"

#include "OwnImage.h"

#include "ImageMetaTypes.h"
#include "TForm.h"

#include <QCoreApplication>

namespace varn::picker {

namespace {

// Whether endWithApplication is among the application's post routines,
// which Qt runs once and forgets.
bool endsWithApplication = false;

// The first thing the host's QApplication does as it is destroyed.
void endWithApplication()
{
    endsWithApplication = false;
    PickerLifetime::process().applicationEnds();
}

} // namespace

void PluginHold::take()
{
    OwnImage::hold();
    // Again for an application made after one that ended the pickers.
    if (!endsWithApplication) {
        qAddPostRoutine(endWithApplication);
        endsWithApplication = true;
    }
}

void PluginHold::adopt(platform::TForm *picker)
{
    const auto remember = [this](const QMetaObject *metaObject) {
        if (!m_pickerClasses.contains(metaObject))
            m_pickerClasses.append(metaObject);
    };
    remember(picker->metaObject());
    for (const QObject *part : picker->findChildren<QObject *>())
        remember(part->metaObject());
}

void PluginHold::give()
{
    platform::ImageMetaTypes::unregister(m_pickerClasses);
    m_pickerClasses.clear();
    if (endsWithApplication) {
        qRemovePostRoutine(endWithApplication);
        endsWithApplication = false;
    }
    // Last: the host that called Free holds the library until it unloads it.
    OwnImage::release();
}

} // namespace varn::picker
