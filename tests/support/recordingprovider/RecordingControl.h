// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_TESTS_RECORDINGCONTROL_H
#define VARN_TESTS_RECORDINGCONTROL_H

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtPlugin>

#include <functional>

// The test provider serves the four host services and records every
// creation, release and member call in order, one line each:
//   "create Varn.Common", "release Varn.Common",
//   "Varn.Common.IniInfo(section,key)", "Varn.Common.setIniInfo(section,key,value)",
//   "Varn.Common.Prompt(message)", "Varn.DataCtrl.OpenSQL(sql)",
//   "Varn.BaseInfo.DisplayStyle()".
// A test reaches it through the provider's plug-in instance.
class RecordingControl
{
public:
    virtual ~RecordingControl() = default;

    virtual QStringList log() const = 0;
    // The log lines that start with prefix.
    virtual QStringList log(const QString &prefix) const = 0;
    // Forgets the log, every stored setting, fault, refusal and answer.
    virtual void reset() = 0;

    // The member (or "create" for creation) of progId throws message from
    // now on; an empty message stops the fault.
    virtual void fail(const QString &progId, const QString &member, const QString &message) = 0;
    // createService answers no service for progId from now on, as a
    // provider that refuses it; false serves it again.
    virtual void refuse(const QString &progId, bool refused) = 0;
    // The next call of the member (or "create" for creation) of progId runs
    // action first, from inside the provider, as a host's own code would;
    // "release" runs it as the service object is destroyed.
    virtual void once(const QString &progId, const QString &member, std::function<void()> action) = 0;

    virtual void setIniValue(const QString &section, const QString &key, const QVariant &value) = 0;
    virtual QVariant iniValue(const QString &section, const QString &key) const = 0;
    virtual void setDisplayStyle(const QVariant &style) = 0;
    // OpenSQL answers with this packet; by default a packet with no rows.
    virtual void setPacket(const QByteArray &packet) = 0;
    // OpenSQL answers with this value instead of a packet.
    virtual void setOpenSqlAnswer(const QVariant &answer) = 0;
    // The number of service objects alive.
    virtual int liveServices() const = 0;
    // Every string argument and identifier handed to the provider since the
    // last reset, kept as it was handed, as a provider that caches them would.
    virtual QStringList receivedStrings() const = 0;
};

#define RecordingControl_iid "org.varn.tests.RecordingControl/1.0"
Q_DECLARE_INTERFACE(RecordingControl, RecordingControl_iid)

#ifdef VARN_RECORDING_PROVIDER_FILE
#include <QPluginLoader>

// The provider's instance in this process: the same one that serves the
// services, since a plug-in is loaded once per process.
inline RecordingControl *recordingControl()
{
    static RecordingControl *control = [] {
        QPluginLoader loader(QStringLiteral(VARN_RECORDING_PROVIDER_FILE));
        auto *found = qobject_cast<RecordingControl *>(loader.instance());
        if (!found)
            qFatal("cannot load the recording provider: %s", qPrintable(loader.errorString()));
        return found;
    }();
    return control;
}
#endif

#endif
