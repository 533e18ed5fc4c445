// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

// A host process that writes settings through the built provider's
// Varn.Common service, as a host closing its pickers does. The settings file
// comes from VARN_HOST_CONFIG, like any host's.
//
//     varn_test_storewriter <section> <key prefix> <writes> <keys>
//
// Prints "ready" once the service exists, waits for a line on stdin, then
// makes write j (from 0) set key <prefix><j % keys> to j and prints "ok j"
// after each write returns. A failed write prints "failed: <message>" and
// ends the program with exit code 1.
#include "SayLine.h"
#include "ServiceModule.h"

#include <QCoreApplication>

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    bool writesOk = false;
    bool keysOk = false;
    const int writes = arguments.value(3).toInt(&writesOk);
    const int keys = arguments.value(4).toInt(&keysOk);
    if (arguments.size() != 5 || !writesOk || !keysOk || writes < 0 || keys < 1) {
        std::fputs("usage: varn_test_storewriter <section> <key prefix> <writes> <keys>\n", stderr);
        return 2;
    }
    const QString section = arguments.at(1);
    const QString prefix = arguments.at(2);

    ServiceModule module;
    const QString error = module.load();
    if (!error.isEmpty()) {
        sayLine(QStringLiteral("failed: ") + error);
        return 1;
    }
    const std::unique_ptr<QObject> common = module.create(QStringLiteral("Varn.Common"));
    sayLine(QStringLiteral("ready"));
    std::string go;
    std::getline(std::cin, go);

    for (int j = 0; j < writes; ++j) {
        const QString failure = ServiceModule::failureOf([&] {
            ServiceModule::call(common.get(), "setIniInfo", {section, prefix + QString::number(j % keys), j});
        });
        if (!failure.isEmpty()) {
            sayLine(QStringLiteral("failed: ") + failure);
            return 1;
        }
        sayLine(QStringLiteral("ok %1").arg(j));
    }
    return 0;
}
