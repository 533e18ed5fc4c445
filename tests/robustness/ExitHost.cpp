// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

// A host that ends with the picker still alive and never calls
// FreeVarnImeWindow: it destroys its QApplication and returns from main, so
// that the process ends through exit and every static destructor.
//   varn_exithost LIBRARY HOW
// loads LIBRARY by path and leaves the picker behind as HOW says (see
// tst_unload's exitWithoutFree rows), then prints how many services are
// still alive once the application is gone.
#include "ItemsPacket.h"
#include "ListProbe.h"
#include "ModalRun.h"
#include "RecordingControl.h"
#include "TargetEdit.h"

#include <varn/picker.h>

#include <QApplication>
#include <QLibrary>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// The host's library, for the case that unloads it from an atexit handler.
QLibrary *libraryAtExit = nullptr;

void unloadAtExit()
{
    libraryAtExit->unload();
    delete libraryAtExit;
}

bool leavePicker(const QByteArray &how, ShowVarnImeWindowFunction show)
{
    TargetEdit target(how == "nothing shown" ? 2 : 0, QStringLiteral("血常规"));
    if (how == "hidden after a pick") {
        target.setShowMode(1);
        return ModalRun::run([&] { return show(&target, QStringLiteral("1")); },
                             [] {
                                 const ListProbe list = ListProbe::of(ModalRun::pickerWindow());
                                 QTest::mouseClick(list.widget(), Qt::LeftButton, {}, list.onText(2));
                                 QTest::keyClick(list.widget(), Qt::Key_Return);
                             });
    }
    if (how == "failed show") {
        recordingControl()->fail(QStringLiteral("Varn.DataCtrl"), QStringLiteral("OpenSQL"), QStringLiteral("数据库不可用"));
        return !show(&target, QStringLiteral("1"));
    }
    return show(&target, QStringLiteral("1"));
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s LIBRARY HOW\n", argv[0]);
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    const QByteArray how = argv[2];

    auto application = std::make_unique<QApplication>(argc, argv);
    auto library = std::make_unique<QLibrary>(path);
    if (!library->load()) {
        std::fprintf(stderr, "cannot load %s: %s\n", argv[1], qPrintable(library->errorString()));
        return 2;
    }
    const auto show = reinterpret_cast<ShowVarnImeWindowFunction>(library->resolve("ShowVarnImeWindow"));
    const auto freePicker = reinterpret_cast<FreeVarnImeWindowFunction>(library->resolve("FreeVarnImeWindow"));
    recordingControl()->setPacket(itemsPacket({QStringLiteral("血常规"), QStringLiteral("尿常规"), QStringLiteral("肝功能")}));
    if (!show || !freePicker || !leavePicker(how, show)) {
        std::fprintf(stderr, "the picker was not left as \"%s\" asks\n", how.constData());
        return 2;
    }

    if (how == "unloaded")
        library->unload();
    else if (how == "library dropped")
        library.reset();
    else if (how == "unloaded at exit") {
        libraryAtExit = library.release();
        std::atexit(unloadAtExit);
    }
    application.reset();
    if (how == "unloaded after the application")
        library->unload();
    else if (how == "freed after the application" && freePicker()) {
        std::fprintf(stderr, "FreeVarnImeWindow acted without an application\n");
        return 1;
    }

    std::printf("services alive after the application: %d\n", recordingControl()->liveServices());
    return 0;
}
