// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "CommonService.h"

#include "HostSettings.h"
#include "IniFile.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QMessageBox>

namespace varn::hostfamily {

// Every message Prompt shows, also where no box can be shown: through Qt's
// message handler, which a host (a test host among them) may install.
Q_LOGGING_CATEGORY(promptLog, "varn.hostfamily.prompt", QtInfoMsg)

class CommonService::Private
{
public:
    IniFile store{HostSettings().iniFilePath()};
};

CommonService::CommonService(QObject *parent)
    : QObject(parent)
    , d(std::make_unique<Private>())
{
}

CommonService::~CommonService() = default;

QVariant CommonService::IniInfo(const QString &section, const QString &key)
{
    const QString value = d->store.read(section, key);
    // Only a null string becomes an invalid QVariant; an empty but non-null one stays valid.
    return value.isNull() ? QVariant() : QVariant(value);
}

void CommonService::setIniInfo(const QString &section, const QString &key, int value)
{
    d->store.write(section, key, QString::number(value));
}

void CommonService::Prompt(const QString &message)
{
    qCWarning(promptLog).noquote() << message;
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return;
    QMessageBox box(QMessageBox::Warning, QStringLiteral("提示"), message, QMessageBox::Ok, QApplication::activeWindow());
    box.setObjectName(QStringLiteral("varnPromptBox"));
    box.exec();
}

} // namespace varn::hostfamily
