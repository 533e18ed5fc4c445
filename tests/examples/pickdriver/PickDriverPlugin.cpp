// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "PickDriverPlugin.h"

#include "PickDriver.h"

QObject *PickDriverPlugin::create(const QString &, const QString &)
{
    return new PickDriver;
}
