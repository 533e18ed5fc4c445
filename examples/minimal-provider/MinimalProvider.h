// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef MINIMALPROVIDER_H
#define MINIMALPROVIDER_H

#include <varn/servicefactory.h>

#include <QObject>

namespace example {

// Serves the four services that the picker creates; the metadata file lists
// them, so the picker looks no further.
class MinimalProvider : public QObject, public VarnServiceFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID VarnServiceFactory_iid FILE "minimalprovider.json")
    Q_INTERFACES(VarnServiceFactory)

public:
    QObject *createService(const QString &progId) override;
};

} // namespace example

#endif
