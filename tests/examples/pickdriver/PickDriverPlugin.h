// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_TESTS_PICKDRIVERPLUGIN_H
#define VARN_TESTS_PICKDRIVERPLUGIN_H

#include <QGenericPlugin>

// Brings the pick driver into a host process that Qt starts with
// QT_QPA_GENERIC_PLUGINS=varnpickdriver and this plug-in's folder in
// QT_PLUGIN_PATH: the host itself knows nothing of it.
class PickDriverPlugin : public QGenericPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "pickdriver.json")

public:
    QObject *create(const QString &name, const QString &spec) override;
};

#endif
