// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_TESTS_RECORDINGPROVIDER_H
#define VARN_TESTS_RECORDINGPROVIDER_H

#include "RecordingControl.h"

#include <varn/servicefactory.h>

#include <QHash>
#include <QObject>
#include <QSet>

class RecordingProvider : public QObject, public VarnServiceFactory, public RecordingControl
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID VarnServiceFactory_iid FILE "recordingprovider.json")
    Q_INTERFACES(VarnServiceFactory RecordingControl)

public:
    // Refuses the identifiers, separated by ":", of VARN_RECORDING_REFUSED
    // from the start: a test that runs the provider in another process
    // cannot call refuse() there.
    RecordingProvider();
    QObject *createService(const QString &progId) override;

    // Returns the list by value: a copy a test holds does not grow when record() appends later
    // lines.
    QStringList log() const override { return m_log; }
    QStringList log(const QString &prefix) const override;
    void reset() override;
    void fail(const QString &progId, const QString &member, const QString &message) override;
    void refuse(const QString &progId, bool refused) override;
    void once(const QString &progId, const QString &member, std::function<void()> action) override;
    void setIniValue(const QString &section, const QString &key, const QVariant &value) override;
    QVariant iniValue(const QString &section, const QString &key) const override;
    void setDisplayStyle(const QVariant &style) override { m_displayStyle = style; }
    // Writes the same member as setOpenSqlAnswer(), so whichever of the two ran last decides what
    // openSqlAnswer() returns. The bytes are held as a QVariant.
    void setPacket(const QByteArray &packet) override { m_openSqlAnswer = packet; }
    void setOpenSqlAnswer(const QVariant &answer) override { m_openSqlAnswer = answer; }
    int liveServices() const override { return m_liveServices; }
    QStringList receivedStrings() const override { return m_received; }

    // Used by the services.
    void record(const QString &line) { m_log.append(line); }
    void keep(const QStringList &strings) { m_received += strings; }
    // Runs what once() left for the member, then throws its fault if any.
    void enter(const QString &progId, const QString &member);
    void serviceDestroyed(const QString &progId);
    QVariant displayStyle() const { return m_displayStyle; }
    QVariant openSqlAnswer() const { return m_openSqlAnswer; }

private:
    QStringList m_log;
    QStringList m_received;
    QHash<QString, QString> m_faults;
    QSet<QString> m_refused;
    // A QHash holds one value per key, so an action inserted under a key already present replaces
    // the earlier one.
    QHash<QString, std::function<void()>> m_actions;
    QHash<QString, QVariant> m_ini;
    QVariant m_displayStyle;
    QVariant m_openSqlAnswer;
    int m_liveServices = 0;
};

#endif
