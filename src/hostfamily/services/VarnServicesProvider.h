// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_HOSTFAMILY_VARNSERVICESPROVIDER_H
#define VARN_HOSTFAMILY_VARNSERVICESPROVIDER_H

#include <varn/servicefactory.h>

#include <QObject>

namespace varn::hostfamily {

// The reference host family's provider of the four Varn host services.
class VarnServicesProvider : public QObject, public VarnServiceFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID VarnServiceFactory_iid FILE "varnservices.json")
    Q_INTERFACES(VarnServiceFactory)

public:
    QObject *createService(const QString &progId) override;
};

} // namespace varn::hostfamily

#endif
