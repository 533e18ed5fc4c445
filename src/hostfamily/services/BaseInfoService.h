// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_HOSTFAMILY_BASEINFOSERVICE_H
#define VARN_HOSTFAMILY_BASEINFOSERVICE_H

#include <QObject>
#include <QVariant>

#include <memory>

namespace varn::hostfamily {

// Varn.BaseInfo: the host's visual style, from BaseInfo/DisplayStyle of the
// host settings as they were when the service was created.
class BaseInfoService : public QObject
{
    Q_OBJECT

public:
    explicit BaseInfoService(QObject *parent = nullptr);
    ~BaseInfoService() override;

    Q_INVOKABLE QVariant DisplayStyle();

private:
    class Private;
    std::unique_ptr<Private> d;
};

} // namespace varn::hostfamily

#endif
