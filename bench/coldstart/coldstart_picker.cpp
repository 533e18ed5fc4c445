// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

// A host as the reference host is one, cold: it loads the picker plug-in as
// it starts, shows its window, and its first act is a pick, a modeless show
// of the picker for an instrument, whose services the reference provider
// serves on the database its host settings name (VARN_HOST_CONFIG).
//
//     coldstart_picker <plug-in> <instrument>
#include "FirstShow.h"

#include <varn/picker.h>

#include <QApplication>
#include <QLibrary>
#include <QLineEdit>

#include <cstdio>

namespace {

// The field the picker is shown for, modelessly.
class ModelessField : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(quint8 ShowMode READ showMode CONSTANT)

public:
    quint8 showMode() const { return 0; }
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: coldstart_picker <plug-in> <instrument>\n");
        return 2;
    }
    QLibrary plugin(QString::fromLocal8Bit(argv[1]));
    const auto show = reinterpret_cast<ShowVarnImeWindowFunction>(plugin.resolve("ShowVarnImeWindow"));
    if (!show) {
        std::fprintf(stderr, "Cannot load the picker: %s\n", qPrintable(plugin.errorString()));
        return 1;
    }
    const QString instrument = QString::fromLocal8Bit(argv[2]);
    ModelessField field;
    FirstShow first(QStringLiteral("FormSelectSample"));
    return first.run([&] {
        if (!show(&field, instrument))
            std::fprintf(stderr, "The show failed\n");
    });
}

#include "coldstart_picker.moc"
