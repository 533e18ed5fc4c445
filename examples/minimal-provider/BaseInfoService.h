// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef BASEINFOSERVICE_H
#define BASEINFOSERVICE_H

#include <QObject>
#include <QVariant>

namespace example {

// Varn.BaseInfo: the visual style, always the first one (0).
class BaseInfoService : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    Q_INVOKABLE QVariant DisplayStyle() const { return 0; }
};

} // namespace example

#endif
