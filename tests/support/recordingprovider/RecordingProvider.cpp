// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "RecordingProvider.h"

#include <varn/servicemembers.h>

#include <QCborArray>
#include <QCborMap>
#include <QCborValue>

#include <stdexcept>

namespace {

QByteArray emptyPacket()
{
    QCborMap packet;
    packet[QStringLiteral("fields")] = QCborArray{QStringLiteral("ExamName"), QStringLiteral("OrderNo")};
    packet[QStringLiteral("rows")] = QCborArray();
    return QCborValue(packet).toCbor();
}

class RecordedService : public QObject
{
    Q_OBJECT
public:
    RecordedService(RecordingProvider *provider, const QString &progId)
        : m_provider(provider)
        , m_progId(progId)
    {
    }
    ~RecordedService() override { m_provider->serviceDestroyed(m_progId); }

protected:
    // Logs before the provider's enter() can throw, so a failing call still shows up in the log. A
    // throw also skips the rest of the calling member: a faulted setIniInfo stores nothing.
    void enter(const varn::ServiceMember &member, const QStringList &arguments)
    {
        const QString name = QLatin1String(member.name);
        // The three-argument arg() substitutes in one pass, so a "%1" inside an argument, such as
        // in an SQL text, stays as it is.
        m_provider->record(QStringLiteral("%1.%2(%3)").arg(m_progId, name, arguments.join(QLatin1Char(','))));
        m_provider->keep(arguments);
        m_provider->enter(m_progId, name);
    }
    RecordingProvider *m_provider;
    QString m_progId;
};

class BaseInfo : public RecordedService
{
    Q_OBJECT
public:
    using RecordedService::RecordedService;
    Q_INVOKABLE QVariant DisplayStyle()
    {
        enter(varn::Member::DisplayStyle, {});
        return m_provider->displayStyle();
    }
};

class Common : public RecordedService
{
    Q_OBJECT
public:
    using RecordedService::RecordedService;
    Q_INVOKABLE QVariant IniInfo(const QString &section, const QString &key)
    {
        enter(varn::Member::IniInfo, {section, key});
        return m_provider->iniValue(section, key);
    }
    Q_INVOKABLE void setIniInfo(const QString &section, const QString &key, int value)
    {
        enter(varn::Member::SetIniInfo, {section, key, QString::number(value)});
        m_provider->setIniValue(section, key, value);
    }
    Q_INVOKABLE void Prompt(const QString &message) { enter(varn::Member::Prompt, {message}); }
};

class DataCtrl : public RecordedService
{
    Q_OBJECT
public:
    using RecordedService::RecordedService;
    Q_INVOKABLE QVariant OpenSQL(const QString &sql)
    {
        enter(varn::Member::OpenSQL, {sql});
        return m_provider->openSqlAnswer();
    }
};

// Has no members to call, so only its creation and release reach the log.
class Settings : public RecordedService
{
    Q_OBJECT
public:
    using RecordedService::RecordedService;
};

} // namespace

RecordingProvider::RecordingProvider()
{
    // Must come before the loop, since it clears the refusals. For the same reason a later reset()
    // also drops those taken from the environment.
    reset();
    for (const QString &progId : qEnvironmentVariable("VARN_RECORDING_REFUSED").split(u':', Qt::SkipEmptyParts))
        refuse(progId, true);
}

QObject *RecordingProvider::createService(const QString &progId)
{
    record(QStringLiteral("create ") + progId);
    keep({progId});
    enter(progId, QStringLiteral("create"));
    // Checked after enter(), so an action armed for "create" can still refuse this very creation.
    if (m_refused.contains(progId))
        return nullptr;
    RecordedService *service = nullptr;
    if (progId == QLatin1String(varn::ProgId::BaseInfo))
        service = new BaseInfo(this, progId);
    else if (progId == QLatin1String(varn::ProgId::Common))
        service = new Common(this, progId);
    else if (progId == QLatin1String(varn::ProgId::DataCtrl))
        service = new DataCtrl(this, progId);
    else if (progId == QLatin1String(varn::ProgId::Settings))
        service = new Settings(this, progId);
    // An unknown identifier leaves service null: the request is logged, but not counted as alive.
    if (service)
        ++m_liveServices;
    return service;
}

QStringList RecordingProvider::log(const QString &prefix) const
{
    QStringList lines;
    for (const QString &line : m_log) {
        if (line.startsWith(prefix))
            lines.append(line);
    }
    return lines;
}

// Leaves m_liveServices alone, because services created earlier still exist and will each
// decrement it when destroyed.
void RecordingProvider::reset()
{
    m_log.clear();
    m_received.clear();
    m_faults.clear();
    m_refused.clear();
    m_actions.clear();
    m_ini.clear();
    m_displayStyle = 0;
    m_openSqlAnswer = emptyPacket();
}

void RecordingProvider::fail(const QString &progId, const QString &member, const QString &message)
{
    const QString where = progId + QLatin1Char('.') + member;
    if (message.isEmpty())
        m_faults.remove(where);
    else
        m_faults.insert(where, message);
}

void RecordingProvider::refuse(const QString &progId, bool refused)
{
    if (refused)
        m_refused.insert(progId);
    else
        m_refused.remove(progId);
}

void RecordingProvider::once(const QString &progId, const QString &member, std::function<void()> action)
{
    m_actions.insert(progId + QLatin1Char('.') + member, std::move(action));
}

void RecordingProvider::enter(const QString &progId, const QString &member)
{
    const QString where = progId + QLatin1Char('.') + member;
    // take() removes the action before it runs, so it fires once and may arm itself again. Without
    // one, take() gives an empty function, which tests false.
    if (const std::function<void()> action = m_actions.take(where))
        action();
    // Looked up after the action, so a fail() made by the action already applies to this call.
    const auto fault = m_faults.constFind(where);
    if (fault != m_faults.cend())
        throw std::runtime_error(fault->toStdString());
}

void RecordingProvider::serviceDestroyed(const QString &progId)
{
    --m_liveServices;
    record(QStringLiteral("release ") + progId);
    // The count and the log are already updated when the action runs. No fault is looked up for
    // "release": this runs inside a destructor, where an exception would end the program.
    if (const std::function<void()> action = m_actions.take(progId + QStringLiteral(".release")))
        action();
}

void RecordingProvider::setIniValue(const QString &section, const QString &key, const QVariant &value)
{
    // The line break keeps pairs apart that would otherwise join alike: "ab" with "c" and "a" with
    // "bc" both give "abc".
    m_ini.insert(section + QLatin1Char('\n') + key, value);
}

QVariant RecordingProvider::iniValue(const QString &section, const QString &key) const
{
    // A pair never stored gives an invalid QVariant.
    return m_ini.value(section + QLatin1Char('\n') + key);
}

#include "RecordingProvider.moc"
