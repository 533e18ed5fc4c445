// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

// A workstation picking through the built provider's Varn.DataCtrl, as a
// picker does, on the database its VARN_HOST_CONFIG names; it keeps its one
// connection between picks, as a workstation does all day.
//
//     varn_test_workstation
//
// Each line "pick <instrument>" on stdin makes one pick and prints
// "ok <items>" or "failed <message>"; the end of stdin ends the program.
// The service's log goes to stderr.
#include "ExpectedQuery.h"
#include "PacketRows.h"
#include "SayLine.h"
#include "ServiceModule.h"

#include <QCoreApplication>

#include <iostream>
#include <string>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    ServiceModule module;
    const QString error = module.load();
    if (!error.isEmpty()) {
        sayLine(QStringLiteral("failed ") + error);
        return 1;
    }
    const std::unique_ptr<QObject> dataCtrl = module.create(QStringLiteral("Varn.DataCtrl"));
    for (std::string line; std::getline(std::cin, line);) {
        const QString request = QString::fromStdString(line);
        if (!request.startsWith(QLatin1String("pick "))) {
            sayLine(QStringLiteral("failed unknown request ") + request);
            continue;
        }
        qsizetype items = 0;
        const QString failure = ServiceModule::failureOf([&] {
            const QVariant packet = ServiceModule::call(dataCtrl.get(), "OpenSQL", {expectedPickerQuery(request.mid(5).toInt())});
            items = PacketRows::from(packet).column(QStringLiteral("ExamName")).size();
        });
        sayLine(failure.isEmpty() ? QStringLiteral("ok %1").arg(items)
                                  : QStringLiteral("failed ") + QString(failure).replace(u'\n', u' '));
    }
    return 0;
}
