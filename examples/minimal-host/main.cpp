// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

// A minimal host of the examination item picker: a field, and a button that
// opens the picker for it. The first argument is the instrument (default 1).
#include "ExamEdit.h"

#include <varn/picker.h>
#include <varn/version.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QLibrary>
#include <QPushButton>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QString instrument = QApplication::arguments().value(1, QStringLiteral("1"));

    QLibrary picker(QStringLiteral(VARN_PICKER_PLUGIN));
    const auto showPicker = reinterpret_cast<ShowVarnImeWindowFunction>(picker.resolve("ShowVarnImeWindow"));
    const auto freePicker = reinterpret_cast<FreeVarnImeWindowFunction>(picker.resolve("FreeVarnImeWindow"));
    if (!showPicker || !freePicker) {
        std::fprintf(stderr, "minimal-host: %s\n", qUtf8Printable(picker.errorString()));
        return 1;
    }

    QWidget window;
    window.setWindowTitle(QStringLiteral("Minimal host (Varn %1)").arg(QLatin1String(VARN_VERSION_STRING)));
    // Named, so that a test finds them.
    auto *edit = new example::ExamEdit(&window);
    edit->setObjectName(QStringLiteral("examEdit"));
    auto *button = new QPushButton(QStringLiteral("选择检查项目…"), &window);
    button->setObjectName(QStringLiteral("pickButton"));
    auto *layout = new QHBoxLayout(&window);
    layout->addWidget(edit);
    layout->addWidget(button);
    // The picker has told the user about a failure itself.
    QObject::connect(button, &QPushButton::clicked, edit, [=] { showPicker(edit, instrument); });
    window.show();

    const int status = QApplication::exec();
    freePicker();
    return status;
}
