// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

// Both providers of the four host services, the reference one and the tests'
// recording one, serve exactly the identifiers and members that clients call
// by name: a member renamed on one side would otherwise fail only at run time.
#include <varn/servicefactory.h>
#include <varn/servicemembers.h>

#include <QJsonArray>
#include <QMetaMethod>
#include <QPluginLoader>
#include <QTest>

#include <memory>

namespace {

// "Name/argument count" of every member a client can call.
QStringList callableMembers(const QMetaObject *meta)
{
    QStringList members;
    for (int i = QObject::staticMetaObject.methodCount(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.access() == QMetaMethod::Public && method.methodType() != QMetaMethod::Signal)
            members << QStringLiteral("%1/%2").arg(QString::fromLatin1(method.name())).arg(method.parameterCount());
    }
    members.sort();
    return members;
}

QStringList listedMembers(const char *progId)
{
    QStringList members;
    for (const varn::ServiceMember &member : varn::serviceMembers) {
        if (qstrcmp(member.progId, progId) == 0)
            members << QStringLiteral("%1/%2").arg(QLatin1String(member.name)).arg(member.argumentCount);
    }
    members.sort();
    return members;
}

} // namespace

class TestServiceMembers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void providerServesTheList_data();
    void providerServesTheList();
};

void TestServiceMembers::providerServesTheList_data()
{
    QTest::addColumn<QString>("provider");
    QTest::addColumn<QString>("progId");

    for (const auto &[name, file] :
         {std::pair{"varnservices", VARN_SERVICES_MODULE}, std::pair{"recording", VARN_RECORDING_PROVIDER_FILE}}) {
        for (const char *progId : varn::serviceProgIds)
            QTest::addRow("%s: %s", name, progId) << QString::fromUtf8(file) << QString::fromLatin1(progId);
    }
}

void TestServiceMembers::providerServesTheList()
{
    QFETCH(QString, provider);
    QFETCH(QString, progId);

    QPluginLoader loader(provider);
    // The id as moc read it from servicefactory.h.
    QCOMPARE(loader.metaData().value(QLatin1String("IID")).toString(), QStringLiteral("org.varn.ServiceFactory/1.0"));
    QStringList named;
    for (const QJsonValue &id :
         loader.metaData().value(QLatin1String("MetaData")).toObject().value(QLatin1String("ProgIds")).toArray())
        named << id.toString();
    QStringList listed;
    for (const char *id : varn::serviceProgIds)
        listed << QString::fromLatin1(id);
    QCOMPARE(named, listed);

    auto *factory = qobject_cast<VarnServiceFactory *>(loader.instance());
    QVERIFY2(factory, qPrintable(loader.errorString()));
    const std::unique_ptr<QObject> service(factory->createService(progId));
    QVERIFY(service);
    QCOMPARE(callableMembers(service->metaObject()), listedMembers(qPrintable(progId)));
}

QTEST_MAIN(TestServiceMembers)
#include "tst_servicemembers.moc"
