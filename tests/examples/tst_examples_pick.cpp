// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

// The minimal host and the minimal provider, each built out of tree against
// nothing but an installed Varn, through whole picks. The host runs as a
// process of its own, driven from inside by the pick driver; the provider is
// each build of it (against the installed package and, where the build makes
// Debian packages, against the unpacked -dev package).
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPluginLoader>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The section and keys under which the settings file holds a placement. The geometry lists of this
// test follow the same order of left, top, width, height, and placementOf pairs keys with numbers
// by index, so a change of order here must be made in those lists too.
const QString placementSection = QStringLiteral("选择检查收费项目");
const QStringList placementKeys{QStringLiteral("FormLeft"), QStringLiteral("FormTop"), QStringLiteral("FormWidth"),
                                QStringLiteral("FormHeight")};

// Each build of the minimal provider: its name and the folder of its module.
QList<std::pair<QString, QString>> providerBuilds()
{
    QList<std::pair<QString, QString>> builds;
    // The macro holds entries of the form name=folder, joined by "|": "a=/x|b=/y" gives the pairs
    // (a, /x) and (b, /y). Only the first equals sign of an entry divides it, so a folder may
    // contain more of them.
    for (const QString &build : QStringLiteral(VARN_MINIMAL_PROVIDER_BUILDS).split(QLatin1Char('|'))) {
        const qsizetype equals = build.indexOf(QLatin1Char('='));
        builds.append({build.left(equals), build.mid(equals + 1)});
    }
    return builds;
}

QString providerModule(const QString &folder)
{
    return folder + QLatin1String("/libminimalprovider.so");
}

// Geometry must hold at least as many numbers as there are keys, four, because the loop indexes it
// by key. That is why pick() calls this for the stored placement only when that list is not empty.
QJsonObject placementOf(const QList<int> &geometry)
{
    QJsonObject values;
    for (qsizetype i = 0; i < placementKeys.size(); ++i)
        values.insert(placementKeys[i], geometry[i]);
    return values;
}

} // namespace

class TestExamplesPick : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void providerMetadata_data();
    void providerMetadata();
    void pick_data();
    void pick();
};

void TestExamplesPick::providerMetadata_data()
{
    QTest::addColumn<QString>("module");

    for (const auto &[name, folder] : providerBuilds())
        QTest::newRow(qPrintable(name)) << providerModule(folder);
}

// moc of a build that sees servicefactory.h only through find_package(Varn).
void TestExamplesPick::providerMetadata()
{
    QFETCH(QString, module);

    // metaData() reads the JSON embedded in the library without running any of the provider's
    // code. A missing module yields an empty object, so the IID comparison below is what fails
    // then.
    const QJsonObject metaData = QPluginLoader(module).metaData();
    QCOMPARE(metaData.value(QLatin1String("IID")).toString(), QStringLiteral("org.varn.ServiceFactory/1.0"));
    // Arrays compare element by element, so the order of the ProgIds counts as well as their
    // presence.
    QCOMPARE(metaData.value(QLatin1String("MetaData")).toObject().value(QLatin1String("ProgIds")).toArray(),
             (QJsonArray{QStringLiteral("Varn.BaseInfo"), QStringLiteral("Varn.Common"), QStringLiteral("Varn.DataCtrl"),
                         QStringLiteral("Varn.Settings")}));
}

void TestExamplesPick::pick_data()
{
    QTest::addColumn<QString>("provider");
    QTest::addColumn<QString>("instrument");
    QTest::addColumn<QString>("ticks");
    // An empty list means that no settings file is written before the run.
    QTest::addColumn<QList<int>>("stored"); // the placement in the settings file, if any
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("geometry");

    const QList<int> defaultPlacement{200, 150, 630, 433};
    const QList<int> storedPlacement{120, 80, 700, 500};
    for (const auto &[name, folder] : providerBuilds()) {
        // Ticks are indexes into the item list: "0,2" picks the first and the third of the four,
        // and the text joins their names with a semicolon.
        QTest::addRow("%s: two of four ticked, no settings yet", qPrintable(name))
            << folder << QStringLiteral("1") << QStringLiteral("0,2") << QList<int>{}
            << QStringList{QStringLiteral("血常规"), QStringLiteral("尿常规"), QStringLiteral("肝功能"), QStringLiteral("肾功能")}
            << QStringLiteral("血常规;肝功能") << defaultPlacement;
        // The stored placement differs from the default in all four numbers, so a provider that
        // ignored the file would fail on the geometry.
        QTest::addRow("%s: a stored placement", qPrintable(name))
            << folder << QStringLiteral("2") << QStringLiteral("1") << storedPlacement
            << QStringList{QStringLiteral("胸部正位片"), QStringLiteral("腹部B超")} << QStringLiteral("腹部B超")
            << storedPlacement;
        // Even with nothing to list, the picker is expected to open, at the default placement, and
        // to return an empty text.
        QTest::addRow("%s: an instrument without items", qPrintable(name))
            << folder << QStringLiteral("9") << QString() << QList<int>{} << QStringList{} << QString() << defaultPlacement;
    }
}

void TestExamplesPick::pick()
{
    QFETCH(QString, provider);
    QFETCH(QString, instrument);
    QFETCH(QString, ticks);
    QFETCH(QList<int>, stored);
    QFETCH(QStringList, items);
    QFETCH(QString, text);
    QFETCH(QList<int>, geometry);

    // Each row gets a configuration folder of its own, passed on as XDG_CONFIG_HOME, so no
    // placement carries over from one row to the next. It is deleted when the function returns.
    const QTemporaryDir config;
    QVERIFY(config.isValid());
    QFile settings(config.filePath(QStringLiteral("varn/minimal-provider.json")));
    if (!stored.isEmpty()) {
        // QFile does not create missing folders. In the rows without a stored placement neither
        // folder nor file exists yet, so opening the file at the end also shows that the run
        // created both.
        QVERIFY(QDir(config.path()).mkpath(QStringLiteral("varn")));
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write(QJsonDocument(QJsonObject{{placementSection, placementOf(stored)}}).toJson());
        settings.close();
    }

    QProcess host;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_PLUGIN_PATH"), QStringLiteral(VARN_PICK_DRIVER_PLUGINS));
    environment.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"), QStringLiteral("varnpickdriver"));
    environment.insert(QStringLiteral("VARN_PICK_DRIVER_TICKS"), ticks);
    environment.insert(QStringLiteral("VARN_SERVICE_PATH"), provider);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    host.setProcessEnvironment(environment);
    host.start(QStringLiteral(VARN_MINIMAL_HOST),
               {QStringLiteral("-platform"), QStringLiteral("offscreen:configfile=" VARN_TEST_SCREEN), instrument});
    // The limit is a minute, in milliseconds. The wait also returns false when the host could not
    // be started at all.
    QVERIFY2(host.waitForFinished(60000), "the host did not finish its pick");
    const QByteArray errors = host.readAllStandardError();
    // The exit code means something only after a normal exit, so that is tested first. The driver
    // ends the host with 2 when it fails, and the host's stderr then becomes the failure message.
    QVERIFY2(host.exitStatus() == QProcess::NormalExit && host.exitCode() == 0, errors.constData());

    // Output that is not JSON turns into an empty object. In the row without items the list and
    // the text would still match, and only the geometry comparison would notice.
    const QJsonObject report = QJsonDocument::fromJson(host.readAllStandardOutput()).object();
    QCOMPARE(report.value(QLatin1String("items")).toVariant().toStringList(), items);
    QCOMPARE(report.value(QLatin1String("text")).toString(), text);
    QList<int> shown;
    for (const QJsonValue &value : report.value(QLatin1String("geometry")).toArray())
        shown.append(value.toInt());
    QCOMPARE(shown, geometry);

    // Closing the picker stored its placement through setIniInfo.
    QVERIFY(settings.open(QIODevice::ReadOnly));
    // Whole objects are compared, so the section must hold exactly these four keys and the numbers
    // the picker was shown with.
    QCOMPARE(QJsonDocument::fromJson(settings.readAll()).object().value(placementSection).toObject(), placementOf(geometry));
}

QTEST_MAIN(TestExamplesPick)
#include "tst_examples_pick.moc"
