// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

// The plug-in loaded into a process that is not a GUI application: first with
// no application object at all, then with a QCoreApplication only (a service,
// a command-line tool). Both functions do nothing, say so in one critical
// line each and answer false; nothing aborts the process.
#include <varn/picker.h>

#include <QCoreApplication>
#include <QTest>

#include <memory>

namespace {

// A target as a host would pass it; it never reaches a widget.
class PlainTarget : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(quint8 ShowMode MEMBER showMode)
public:
    QString text = QStringLiteral("原文");
    quint8 showMode = 1;
};

QStringList criticals;
QtMessageHandler defaultHandler = nullptr;

void recordCriticals(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtCriticalMsg)
        criticals.append(message);
    else if (defaultHandler)
        defaultHandler(type, context, message);
}

struct Answers
{
    bool modal = true;
    bool modeless = true;
    bool free = true;
    QStringList criticals;
};

Answers callEverything()
{
    criticals.clear();
    Answers answers;
    PlainTarget target;
    answers.modal = ShowVarnImeWindow(&target, QStringLiteral("1"));
    target.showMode = 0;
    answers.modeless = ShowVarnImeWindow(&target, QStringLiteral("1"));
    answers.free = FreeVarnImeWindow();
    answers.criticals = criticals;
    return answers;
}

Answers withoutApplication;

} // namespace

class NoApplicationTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void answersFalseAndSaysWhy_data();
    void answersFalseAndSaysWhy();
};

void NoApplicationTest::answersFalseAndSaysWhy_data()
{
    QTest::addColumn<bool>("coreApplication");
    QTest::addColumn<QString>("reason");

    QTest::newRow("no application") << false << "this process has no QApplication";
    QTest::newRow("a QCoreApplication only") << true << "this process has a QCoreApplication only";
}

void NoApplicationTest::answersFalseAndSaysWhy()
{
    QFETCH(bool, coreApplication);
    QFETCH(QString, reason);

    const QString line = QStringLiteral("%1 must be called on the GUI thread of a QApplication, but ") + reason;
    const QStringList expected{line.arg(QLatin1String("ShowVarnImeWindow")), line.arg(QLatin1String("ShowVarnImeWindow")),
                               line.arg(QLatin1String("FreeVarnImeWindow"))};
    // Under the test runner its own message handler sees the lines.
    if (coreApplication) {
        for (const QString &message : expected)
            QTest::ignoreMessage(QtCriticalMsg, qPrintable(message));
    }
    const Answers answers = coreApplication ? callEverything() : withoutApplication;

    QVERIFY(!answers.modal);
    QVERIFY(!answers.modeless);
    QVERIFY(!answers.free);
    if (!coreApplication)
        QCOMPARE(answers.criticals, expected);
}

int main(int argc, char *argv[])
{
    defaultHandler = qInstallMessageHandler(recordCriticals);
    withoutApplication = callEverything();
    QCoreApplication application(argc, argv);
    NoApplicationTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_noapplication.moc"
