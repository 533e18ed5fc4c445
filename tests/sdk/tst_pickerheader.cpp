// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

// The installed picker header against the built plug-in: its base name is
// the library's, and its pointer types resolve both exported functions.
#include <varn/picker.h>

#include <QFileInfo>
#include <QLibrary>
#include <QTest>

class TestPickerHeader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void baseNameIsTheLibrarysFile();
    void pointerTypesResolveTheExportedFunctions();
};

void TestPickerHeader::baseNameIsTheLibrarysFile()
{
    QCOMPARE(QFileInfo(QStringLiteral(VARN_PICKER_LIBRARY)).fileName(), QStringLiteral("lib" VARN_PICKER_LIBRARY_BASENAME ".so"));
}

void TestPickerHeader::pointerTypesResolveTheExportedFunctions()
{
    // As a host loads it: by base name in a folder.
    QLibrary picker(QFileInfo(QStringLiteral(VARN_PICKER_LIBRARY)).path() + QStringLiteral("/" VARN_PICKER_LIBRARY_BASENAME));
    QVERIFY2(picker.load(), qPrintable(picker.errorString()));
    const auto show = reinterpret_cast<ShowVarnImeWindowFunction>(picker.resolve("ShowVarnImeWindow"));
    const auto free = reinterpret_cast<FreeVarnImeWindowFunction>(picker.resolve("FreeVarnImeWindow"));
    QVERIFY(show);
    QVERIFY(free);
    // No picker exists: freeing it is the one call that needs nothing else.
    QVERIFY(free());
}

QTEST_MAIN(TestPickerHeader)
#include "tst_pickerheader.moc"
