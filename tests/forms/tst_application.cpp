// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

// The application error handler: where failures go that nobody else
// catches, and the guard that keeps them out of Qt's event dispatch.
#include "ReportedErrors.h"

#include "Exception.h"

#include <QApplication>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

#include <stdexcept>

using namespace varn::platform;

namespace {

// What the guarded function does: return normally, or throw the project's own type, a standard
// exception or a value that is neither.
enum class Thrown { Nothing, OwnException, StdException, Other };

} // namespace

// Lets the enum travel through a test data column. The macro specialises a Qt template, so it has
// to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Thrown)

class ApplicationTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();

    void guarded_data();
    void guarded();
    void guardKeepsFailuresOutOfSignalDelivery();
    void setExceptionHandlerReturnsThePreviousOne();
    void reportingNeverBlocksNorFails_data();
    void reportingNeverBlocksNorFails();
};

void ApplicationTest::cleanup()
{
    // Runs after each test row, so a window or message box left open is blamed on the row that
    // left it.
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void ApplicationTest::guarded_data()
{
    QTest::addColumn<Thrown>("thrown");
    QTest::addColumn<bool>("ranThrough");
    QTest::addColumn<QStringList>("reported");

    QTest::newRow("nothing") << Thrown::Nothing << true << QStringList();
    QTest::newRow("own exception") << Thrown::OwnException << false << QStringList{"读取设置失败: FormLeft"};
    // what() carries plain bytes. The Chinese text comes out intact only if they are decoded as
    // UTF-8.
    QTest::newRow("std::exception, UTF-8") << Thrown::StdException << false << QStringList{"查询失败: timeout"};
    // A thrown int has no message to take over, so a fixed text is expected in its place.
    QTest::newRow("anything else") << Thrown::Other << false << QStringList{"An unknown error occurred"};
}

void ApplicationTest::guarded()
{
    QFETCH(Thrown, thrown);
    QFETCH(bool, ranThrough);
    QFETCH(QStringList, reported);

    ReportedErrors errors;
    for (const QString &message : reported)
        ReportedErrors::expect(message);

    // The result tells whether the function ran to its end: true for Nothing, false for each
    // throwing case. The exception itself must not come out of the call.
    const bool ran = Application::guarded([&] {
        switch (thrown) {
        case Thrown::Nothing:
            break;
        case Thrown::OwnException:
            throw Exception(QStringLiteral("读取设置失败: FormLeft"));
        case Thrown::StdException:
            throw std::runtime_error("查询失败: timeout");
        case Thrown::Other:
            throw 42;
        }
    });

    QCOMPARE(ran, ranThrough);
    QCOMPARE(errors.messages, reported);
}

// A failing handler connected through guard() is reported, and the signal
// still reaches the connections after it.
void ApplicationTest::guardKeepsFailuresOutOfSignalDelivery()
{
    QWidget window;
    auto *button = new QPushButton(QStringLiteral("OK"), &window);
    // A checkable button's first click sends clicked(true). The log entry "first, checked"
    // therefore shows that the wrapper made by guard() hands the signal's argument on.
    button->setCheckable(true);
    QStringList log;
    QObject::connect(button, &QPushButton::clicked, button, Application::guard([&](bool checked) {
                         log << (checked ? QStringLiteral("first, checked") : QStringLiteral("first"));
                         throw Exception(QStringLiteral("The OK handler failed"));
                     }));
    QObject::connect(button, &QPushButton::clicked, button, [&] { log << QStringLiteral("second"); });
    ReportedErrors errors;
    ReportedErrors::expect(QStringLiteral("The OK handler failed"));
    window.show();

    QTest::mouseClick(button, Qt::LeftButton);

    // Slots run in the order they were connected, so "second" can appear only if the exception of
    // the first did not break off the delivery.
    QCOMPARE(log, (QStringList{"first, checked", "second"}));
    QCOMPARE(errors.messages, QStringList{"The OK handler failed"});
}

void ApplicationTest::setExceptionHandlerReturnsThePreviousOne()
{
    QStringList log;
    const Application::ExceptionHandler original = Application::setExceptionHandler(
        [&](const QString &message) { log << QStringLiteral("first ") + message; });
    // Also runs when a comparison below returns early. Both test handlers hold a reference to the
    // local log and must not stay installed after it is gone.
    const auto restore = qScopeGuard([&] { Application::setExceptionHandler(original); });

    const Application::ExceptionHandler previous = Application::setExceptionHandler(
        [&](const QString &message) { log << QStringLiteral("second ") + message; });
    // This calls the returned handler directly, not through handleException, so no qCritical
    // output is announced for "a", only for "b".
    previous(QStringLiteral("a"));
    ReportedErrors::expect(QStringLiteral("b"));
    Application::handleException(QStringLiteral("b"));

    QCOMPARE(log, (QStringList{"first a", "second b"}));
}

void ApplicationTest::reportingNeverBlocksNorFails_data()
{
    QTest::addColumn<bool>("failingHandler");

    // Without a handler there is nobody to see a message box here: one would
    // block the test for good.
    QTest::newRow("no handler") << false;
    QTest::newRow("a handler that fails") << true;
}

void ApplicationTest::reportingNeverBlocksNorFails()
{
    QFETCH(bool, failingHandler);

    // Left empty for the "no handler" row.
    Application::ExceptionHandler handler;
    if (failingHandler)
        handler = [](const QString &) { throw std::runtime_error("the handler failed too"); };
    const Application::ExceptionHandler original = Application::setExceptionHandler(handler);
    const auto restore = qScopeGuard([&] { Application::setExceptionHandler(original); });
    ReportedErrors::expect(QStringLiteral("Nobody is listening"));

    // Coming back from this call is the main result: a message box would block here, and an
    // exception of the handler would fail the test.
    Application::handleException(QStringLiteral("Nobody is listening"));

    // A box that was opened without blocking would be found here.
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

QTEST_MAIN(ApplicationTest)

#include "tst_application.moc"
