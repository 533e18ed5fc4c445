// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "SecondProvider.h"

#include <QVariant>

namespace {

// Members of kinds the recording services lack: a QVariant parameter, a
// plain return type, and a signal, which is not a callable member.
class SecondService : public QObject
{
    Q_OBJECT
public:
    Q_INVOKABLE QVariant echo(const QVariant &value) const { return value; }
    Q_INVOKABLE int twice(int value) const { return 2 * value; }
    Q_INVOKABLE QString joined(const QString &first, const QString &second) const { return first + second; }

Q_SIGNALS:
    void changed();
};

} // namespace

QObject *SecondProvider::createService(const QString &progId)
{
    if (progId != QLatin1String("Varn.Common") && progId != QLatin1String("Varn.Second"))
        return nullptr;
    auto *service = new SecondService;
    service->setObjectName(QStringLiteral("second ") + progId);
    return service;
}

#include "SecondProvider.moc"
