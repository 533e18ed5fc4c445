// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

// The project's own random walk over the plug-in's boundary, through a real
// QLibrary on a private copy of the library and the recording provider:
// shows in every mode with the user's mouse, keyboard and input method
// during them, frees, input on a picker left on screen, provider faults,
// Prompt and host timers calling the library again, changing database rows,
// stored placements and host text, unloads and loads. A model of the
// contract says what each step must produce (walk/BoundaryModel.cpp).
//
// Each seed is a row. VARN_WALK_SEED=N replays one seed, VARN_WALK_SEEDS=A-B
// runs a range, VARN_WALK_STEPS the steps of each, VARN_WALK_SECONDS stops
// starting seeds once that many seconds have gone. The test command's walk
// is the default: seeds 1 to 16, 200 steps each.
#include "RecordingControl.h"
#include "walk/RandomWalk.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <climits>
#include <cstdio>
#include <memory>

using namespace walk;

namespace {

// The test command's walk: fixed seeds, within its budget under the sanitizers too.
constexpr quint64 defaultFirstSeed = 1;
constexpr quint64 defaultLastSeed = 16;
constexpr int defaultSteps = 200;

quint64 environmentNumber(const char *name, quint64 fallback)
{
    bool ok = false;
    const quint64 value = qEnvironmentVariable(name).toULongLong(&ok);
    return ok ? value : fallback;
}

} // namespace

class RandomWalkTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void walk_data();
    void walk();

private:
    QTemporaryDir m_dir;
    std::unique_ptr<WalkHost> m_host;
    std::unique_ptr<WalkJournal> m_journal;
    QSize m_minimumSize;
    QElapsedTimer m_sinceStart;
};

void RandomWalkTest::initTestCase()
{
    // The model's placement rules are those of this screen, where the picker is not scaled.
    QVERIFY2(QGuiApplication::primaryScreen()->availableGeometry() == QRect(0, 0, 1024, 768),
             "the walk runs on a 1024 x 768 screen: -platform offscreen:configfile=<build>/tests/screens/screen-1024x768.json");
    QVERIFY(m_dir.isValid());
    const QString path = m_dir.filePath(QStringLiteral("libcom_Tolvane_Exam.so"));
    QVERIFY(QFile::copy(QStringLiteral(VARN_PICKER_LIBRARY), path));
    m_host = std::make_unique<WalkHost>(path);
    m_journal = std::make_unique<WalkJournal>();
    // A search text that only the list's own rules end, never a pause: what
    // typing finds does not depend on how fast the machine is.
    QApplication::setKeyboardInputInterval(24 * 3600 * 1000);

    // The dialog's minimum size, which the placement rules hold to.
    recordingControl()->reset();
    QString error;
    QVERIFY2(m_host->load(&error), qPrintable(error));
    m_host->field().setShowMode(2);
    QVERIFY(m_host->show(QStringLiteral("1")));
    QVERIFY(WalkHost::picker());
    m_minimumSize = WalkHost::picker()->minimumSize();
    QVERIFY(m_host->free());
    QVERIFY(m_host->unload(&error));
    QVERIFY(!m_host->isMapped());
    m_sinceStart.start();
}

void RandomWalkTest::cleanup()
{
    // A walk that failed half-way leaves its picker, faults and library.
    recordingControl()->reset();
    if (m_host->isLoaded() || m_host->isMapped() || WalkHost::picker()) {
        QString error;
        if (!m_host->isLoaded())
            QVERIFY2(m_host->load(&error), qPrintable(error));
        m_host->free();
        QVERIFY2(m_host->unload(&error), qPrintable(error));
    }
    QVERIFY(!WalkHost::picker());
    QCOMPARE(recordingControl()->liveServices(), 0);
    QVERIFY2(!m_host->isMapped(), "the library is still mapped after Free and the unload");
}

void RandomWalkTest::walk_data()
{
    QTest::addColumn<quint64>("seed");

    quint64 first = defaultFirstSeed;
    quint64 last = defaultLastSeed;
    if (qEnvironmentVariableIsSet("VARN_WALK_SEED")) {
        first = last = environmentNumber("VARN_WALK_SEED", 0);
    } else if (const QString range = qEnvironmentVariable("VARN_WALK_SEEDS"); !range.isEmpty()) {
        const QStringList ends = range.split(QLatin1Char('-'));
        first = ends.first().toULongLong();
        last = ends.last().toULongLong();
    }
    for (quint64 seed = first; seed <= last; ++seed)
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
}

void RandomWalkTest::walk()
{
    QFETCH(quint64, seed);
    const qint64 budget = qint64(environmentNumber("VARN_WALK_SECONDS", 0)) * 1000;
    if (budget > 0 && m_sinceStart.elapsed() > budget)
        QSKIP("the walk's time is up");
    const int steps = int(environmentNumber("VARN_WALK_STEPS", defaultSteps));
    RandomWalk walk(seed, steps, *m_host, *m_journal, m_minimumSize, QGuiApplication::primaryScreen()->availableGeometry());
    const QString failure = walk.run();
    if (!failure.isEmpty()) {
        // In full: Qt Test cuts long messages.
        std::fprintf(stderr, "%s\n", qUtf8Printable(failure));
        QFAIL(qPrintable(QStringLiteral("seed %1 failed (the report is above)").arg(seed)));
    }
}

int main(int argc, char **argv)
{
    // Qt Test's watchdog gives a data-driven function five minutes for all
    // its rows together: a walk longer than the test command's gets its own
    // time, and a day when it names none.
    const bool longer = qEnvironmentVariableIsSet("VARN_WALK_SEEDS") || qEnvironmentVariableIsSet("VARN_WALK_STEPS")
                        || qEnvironmentVariableIsSet("VARN_WALK_SECONDS");
    if (longer && !qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT")) {
        const quint64 seconds = environmentNumber("VARN_WALK_SECONDS", 0);
        const quint64 milliseconds = seconds > 0 ? (seconds + 600) * 1000 : 24 * 3600 * 1000;
        qputenv("QTEST_FUNCTION_TIMEOUT", QByteArray::number(qMin<quint64>(milliseconds, INT_MAX)));
    }
    QApplication application(argc, argv);
    application.setAttribute(Qt::AA_Use96Dpi, true);
    RandomWalkTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_randomwalk.moc"
