// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "LoggedMessages.h"
#include "TargetEdit.h"

#include <varn/picker.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <dlfcn.h>

// A host that loads the plug-in by a path relative to its working folder and
// then changes that folder: the providers still come from varn/services
// beside the plug-in, never from below the new folder.
class TestRelativeLoad : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void providersComeFromBesideThePlugin();
};

void TestRelativeLoad::providersComeFromBesideThePlugin()
{
    const QTemporaryDir elsewhere;
    QVERIFY(elsewhere.isValid());
    // What a lookup from the new working folder would find: a provider that
    // offers every service.
    QVERIFY(QDir().mkpath(elsewhere.filePath(QStringLiteral("varn/services"))));
    const QString planted = elsewhere.filePath(QStringLiteral("varn/services/libplanted.so"));
    QVERIFY(QFile::copy(QStringLiteral(VARN_RECORDING_PROVIDER_FILE), planted));
    qputenv("XDG_CONFIG_HOME", elsewhere.filePath(QStringLiteral("config")).toUtf8());
    qputenv("VARN_HOST_CONFIG", elsewhere.filePath(QStringLiteral("varn-host.conf")).toUtf8());
    qunsetenv("VARN_SERVICE_PATH");
    const QFileInfo plugin(QStringLiteral(VARN_PICKER_LIBRARY));
    const QString started = QDir::currentPath();
    const auto back = qScopeGuard([&] { QDir::setCurrent(started); });

    QVERIFY(QDir::setCurrent(plugin.absolutePath()));
    void *library = dlopen(qPrintable(QStringLiteral("./") + plugin.fileName()), RTLD_NOW | RTLD_LOCAL);
    QVERIFY2(library, dlerror());
    const auto unload = qScopeGuard([&] { dlclose(library); });
    QVERIFY(QDir::setCurrent(elsewhere.path()));
    auto show = reinterpret_cast<ShowVarnImeWindowFunction>(dlsym(library, "ShowVarnImeWindow"));
    auto free = reinterpret_cast<FreeVarnImeWindowFunction>(dlsym(library, "FreeVarnImeWindow"));
    QVERIFY(show && free);
    QLoggingCategory::setFilterRules(QStringLiteral("varn.services.debug=true"));
    const LoggedMessages logged;

    TargetEdit target(2);
    const bool shown = show(&target, QStringLiteral("1"));
    QVERIFY(free());
    QLoggingCategory::setFilterRules(QString());

    QVERIFY2(shown, qPrintable(logged.all().join(u'\n')));
    const QString beside = QFileInfo(plugin.canonicalFilePath()).absolutePath() + QStringLiteral("/varn/services/");
    for (const char *progId : {"Varn.BaseInfo", "Varn.Common", "Varn.DataCtrl", "Varn.Settings"})
        QVERIFY2(logged.contain(QStringLiteral("\"%1\" is served by %2").arg(QLatin1String(progId), beside)),
                 qPrintable(logged.all().join(u'\n')));
    QVERIFY2(!logged.contain(elsewhere.path()), qPrintable(logged.all().join(u'\n')));
}

QTEST_MAIN(TestRelativeLoad)
#include "tst_relativeload.moc"
