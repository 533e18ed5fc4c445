// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_TESTS_SECONDPROVIDER_H
#define VARN_TESTS_SECONDPROVIDER_H

#include <varn/servicefactory.h>

#include <QObject>

// A second provider for the lookup-order tests. It names Varn.Common, as the
// recording provider does, Varn.Second, which only it serves, and
// Varn.Refused, which it names but refuses to create. Each of its
// services carries the objectName "second <progId>" so a test can tell who
// served it.
class SecondProvider : public QObject, public VarnServiceFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID VarnServiceFactory_iid FILE "secondprovider.json")
    Q_INTERFACES(VarnServiceFactory)

public:
    QObject *createService(const QString &progId) override;
};

#endif
