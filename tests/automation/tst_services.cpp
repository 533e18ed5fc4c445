// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

// Host services through the automation stand-in: creation by programmatic
// identifier, where providers are looked for, late-bound calls and release.
#include "OleError.h"
#include "ServiceLocator.h"
#include "ServiceReference.h"
#include "ServicesLog.h"

#include "RecordingControl.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QPluginLoader>
#include <QPointer>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <vector>

using namespace varn::platform;

namespace {

const char servicePathVariable[] = "VARN_SERVICE_PATH";

// The recording provider's control object. The tests set faults and answers through it and read
// back its log and its count of live services.
RecordingControl *recorder()
{
    return recordingControl();
}

// Absolute, because the lookup ignores relative entries and initTestCase() compares this text with
// the environment variable.
QString recordingDirectory()
{
    return QFileInfo(QStringLiteral(VARN_RECORDING_PROVIDER_FILE)).absolutePath();
}

// The folder that ends the search path, whatever the environment says. It is cleaned because the
// tests compare it as text with what searchPath() returns.
QString besideDirectory()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QLatin1String("/varn/services"));
}

// Sets VARN_SERVICE_PATH for a scope (a null value unsets it) and puts back
// what was there before.
class ScopedServicePath
{
public:
    // The initialisers read the old state before the body changes it. A null value and an empty
    // one differ here: QString() unsets the variable, while "" sets it to nothing, and
    // searchPath_data() has a row for both.
    explicit ScopedServicePath(const QString &value)
        : m_wasSet(qEnvironmentVariableIsSet(servicePathVariable))
        , m_saved(qgetenv(servicePathVariable))
    {
        if (value.isNull())
            qunsetenv(servicePathVariable);
        else
            qputenv(servicePathVariable, value.toLocal8Bit());
    }
    ~ScopedServicePath()
    {
        if (m_wasSet)
            qputenv(servicePathVariable, m_saved);
        else
            qunsetenv(servicePathVariable);
    }
    // A copy would put the saved value back a second time, possibly after a later scope has set
    // its own.
    ScopedServicePath(const ScopedServicePath &) = delete;
    ScopedServicePath &operator=(const ScopedServicePath &) = delete;

private:
    // Needed beside m_saved, since an unset variable and an empty one both read back as an empty
    // array. Without it an unset variable would come back set.
    bool m_wasSet;
    QByteArray m_saved;
};

// The message of the EOleError that f throws; a null string when it throws none.
template<typename F>
QString oleErrorOf(F &&f)
{
    // Only EOleError is turned into text. Any other exception passes through to the caller, so a
    // failure of the wrong type is not mistaken for the expected one.
    try {
        f();
    } catch (const EOleError &e) {
        return e.message();
    }
    return {};
}

// The ways a reference can let go of its service; releasing() carries out one per data row.
enum class Release { Clear, ClearTwice, AssignEmpty, AssignOther, Destroy };

// Collects what the services' diagnostics category says while it lives,
// with the category turned on as a host developer turns it on.
class ServicesDiagnostics
{
public:
    // Lines left by an earlier instance are dropped before the handler goes in, so lines() holds
    // just what was said since this instance began. Two instances must not overlap, as they share
    // that list.
    ServicesDiagnostics()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("varn.services.debug=true"));
        s_lines.clear();
        m_previous = qInstallMessageHandler(record);
    }
    // Puts back the earlier handler and clears the filter rules. diagnosticsAreOffByDefault() runs
    // after tests that turned the category on, and would fail if the rule stayed.
    ~ServicesDiagnostics()
    {
        qInstallMessageHandler(m_previous);
        QLoggingCategory::setFilterRules(QString());
    }
    static QStringList lines() { return s_lines; }

private:
    // Messages of other categories are dropped, not passed on to the previous handler, so they do
    // not show in the test output while an instance lives.
    static void record(QtMsgType, const QMessageLogContext &context, const QString &message)
    {
        if (qstrcmp(context.category, "varn.services") == 0)
            s_lines.append(message);
    }

    // Static because a Qt message handler is a plain function pointer and gets no object to write
    // to.
    static inline QStringList s_lines;
    QtMessageHandler m_previous;
};

} // namespace

// Release travels through the data table as a metatype. The macro specialises a Qt template, so it
// has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(Release)

class ServicesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QTest calls this once before everything else, and init() and cleanup() around every test
    // function, once per data row where there is a table.
    void initTestCase();
    void init();
    void cleanup();

    // QTest pairs a slot ending in _data with the slot of the same name without it: the first
    // fills the table, the second runs once per row and fetches the columns by name.
    void createsByProgId_data();
    void createsByProgId();
    void unknownIdentifierIsNamed_data();
    void unknownIdentifierIsNamed();
    void providerFailureIsNamed_data();
    void providerFailureIsNamed();
    void refusingProviderLetsTheNextTry();
    void notCreatedReferenceSaysWhy();
    void searchPath_data();
    void searchPath();
    void firstProviderThatNamesItWins_data();
    void firstProviderThatNamesItWins();
    void lateBoundCall_data();
    void lateBoundCall();
    void releasing_data();
    void releasing();
    void diagnosticsTellTheWholeLookup();
    void oneScanServesSeveralServices();
    void diagnosticsAreOffByDefault();
    void failedLookupNamesTheSkippedEntries();
    void untrustedProvidersAreSkipped_data();
    void untrustedProvidersAreSkipped();

private:
    // The environment and working directory as the program started, which cleanup() expects to
    // find again after every test.
    QString m_initialServicePath;
    QString m_initialDirectory;
};

void ServicesTest::initTestCase()
{
    // Comes first because init() and cleanup() use the pointer unchecked. When initTestCase()
    // fails, QTest runs none of the test functions.
    QVERIFY(recorder());
    m_initialServicePath = qEnvironmentVariable(servicePathVariable);
    m_initialDirectory = QDir::currentPath();
    // The test has to be started with VARN_SERVICE_PATH naming the recording provider's folder.
    // Tests that do not set a path of their own count on that provider being asked first.
    QCOMPARE(m_initialServicePath, recordingDirectory());
}

void ServicesTest::init()
{
    // Runs before every data row too. The tests compare the whole log, so an entry, fault or
    // refusal left from an earlier row would upset them.
    recorder()->reset();
}

void ServicesTest::cleanup()
{
    // References are locals of the test functions and are gone by now, so any service still
    // counted was leaked. A new test must likewise let go of its services before it returns.
    QCOMPARE(recorder()->liveServices(), 0);
    // Catches a test that changes the path or the directory without ScopedServicePath or a scope
    // guard, before the change can reach the next test.
    QCOMPARE(qEnvironmentVariable(servicePathVariable), m_initialServicePath);
    QCOMPARE(QDir::currentPath(), m_initialDirectory);
}

void ServicesTest::createsByProgId_data()
{
    QTest::addColumn<QString>("progId");

    for (const char *progId : {"Varn.BaseInfo", "Varn.Common", "Varn.DataCtrl", "Varn.Settings"})
        QTest::newRow(progId) << QString::fromLatin1(progId);
}

void ServicesTest::createsByProgId()
{
    QFETCH(QString, progId);

    const ServiceReference reference = ServiceReference::create(progId);

    QVERIFY(!reference.isEmpty());
    QVERIFY(reference.object());
    QCOMPARE(reference.progId(), progId);
    // The full log is compared, not searched: one creation for one request, and no member called
    // along the way.
    QCOMPARE(recorder()->log(), QStringList{QStringLiteral("create ") + progId});
    QCOMPARE(recorder()->liveServices(), 1);
}

void ServicesTest::unknownIdentifierIsNamed_data()
{
    QTest::addColumn<QString>("progId");

    // Identifiers match as exact text: neither case nor a trailing blank is forgiven, so
    // "varn.common" does not find Varn.Common.
    QTest::newRow("nobody names it") << QStringLiteral("Varn.Unknown");
    QTest::newRow("case differs") << QStringLiteral("varn.common");
    QTest::newRow("trailing blank") << QStringLiteral("Varn.Common ");
    QTest::newRow("empty") << QString();
}

// Only metadata is read while looking, so no provider sees the request.
void ServicesTest::unknownIdentifierIsNamed()
{
    QFETCH(QString, progId);

    const QString message = oleErrorOf([&] { ServiceReference::create(progId); });

    // Only the start is compared, as the folders listed after "looked in" depend on where the test
    // runs. For the empty identifier the message starts with the blank before "could".
    QVERIFY2(message.startsWith(progId + QStringLiteral(" could not be created: no service provider offers it (looked in ")),
             qPrintable(message));
    QCOMPARE(recorder()->log(), QStringList());
}

// The second provider beside the program names Varn.Common too, but not
// Varn.DataCtrl: a refusal there is the last.
void ServicesTest::providerFailureIsNamed_data()
{
    QTest::addColumn<QString>("progId");
    QTest::addColumn<QString>("fault"); // what createService throws; none: it answers no service
    QTest::addColumn<QString>("why");

    // The second provider names Varn.Common as well, yet the expected message holds the recording
    // provider's failure alone. A provider that throws ends the lookup, whereas one that refuses
    // lets it go on.
    QTest::newRow("throws") << QStringLiteral("Varn.Common") << QStringLiteral("licence expired")
                            << QStringLiteral("its service provider %1 failed: licence expired");
    // The fault is null here, which makes the test call refuse() instead of fail(). No other
    // provider names Varn.DataCtrl, so this refusal becomes the message.
    QTest::newRow("refuses, and no other provider names it")
        << QStringLiteral("Varn.DataCtrl") << QString() << QStringLiteral("its service provider %1 refused to create it");
}

void ServicesTest::providerFailureIsNamed()
{
    QFETCH(QString, progId);
    QFETCH(QString, fault);
    QFETCH(QString, why);
    if (fault.isEmpty())
        recorder()->refuse(progId, true);
    else
        recorder()->fail(progId, QStringLiteral("create"), fault);

    const QString message = oleErrorOf([&] { ServiceReference::create(progId); });

    QCOMPARE(message, progId + QStringLiteral(" could not be created: ") + why.arg(QStringLiteral(VARN_RECORDING_PROVIDER_FILE)));
    // The provider was asked once, and the failure did not make the lookup ask it again.
    QCOMPARE(recorder()->log(), QStringList{QStringLiteral("create ") + progId});
}

// A provider that refuses a service it names lets the next one try; when
// every one refuses, the message names each.
void ServicesTest::refusingProviderLetsTheNextTry()
{
    const QString common = QStringLiteral("Varn.Common");
    // The recording provider comes first in the path and also names Varn.Common, so without this
    // refusal it would serve the request itself.
    recorder()->refuse(common, true);

    const ServiceReference reference = ServiceReference::create(common);

    QCOMPARE(reference.object()->objectName(), QStringLiteral("second Varn.Common"));
    // Shows that the recording provider was asked before the second one served. The second
    // provider does not write to this log.
    QCOMPARE(recorder()->log(), QStringList{QStringLiteral("create Varn.Common")});

    // Two copies of the second provider, in the path and beside the program.
    const QTemporaryDir copy;
    QVERIFY(copy.isValid());
    // Built from the folder beside the program, because the message names the file by the path
    // under which the lookup found it.
    const QString second = QStringLiteral(VARN_SECOND_PROVIDER_DIR "/")
                           + QFileInfo(QStringLiteral(VARN_SECOND_PROVIDER_FILE)).fileName();
    const QString copied = copy.filePath(QFileInfo(second).fileName());
    QVERIFY(QFile::copy(second, copied));
    // The copy stands first, as the path is searched before the folder beside the program. Each
    // refusal adds one part, parted by a semicolon.
    const QString expected = QStringLiteral("Varn.Refused could not be created: its service provider %1 refused to create it; "
                                            "its service provider %2 refused to create it")
                                 .arg(copied, second);
    {
        // Replaces the whole path, so the recording folder is not searched here. The block ends
        // this scope before the next one begins.
        const ScopedServicePath path(copy.path());
        QCOMPARE(oleErrorOf([] { ServiceReference::create(QStringLiteral("Varn.Refused")); }), expected);
    }
    // A folder named twice is asked once: it once asked the same provider for ever.
    const ScopedServicePath path(copy.path() + u':' + copy.path());
    // The same two parts are expected as before: the doubled folder adds no third refusal.
    QCOMPARE(oleErrorOf([] { ServiceReference::create(QStringLiteral("Varn.Refused")); }), expected);
}

// A reference that stands for a service not created says why on every call.
void ServicesTest::notCreatedReferenceSaysWhy()
{
    // The reason is given as text and may tell of another service: here Varn.Common is empty
    // because Varn.BaseInfo failed before it. call() puts "Cannot call", the identifier and the
    // member in front of it.
    const ServiceReference reference = ServiceReference::notCreated(
        QStringLiteral("Varn.Common"), QStringLiteral("Varn.BaseInfo could not be created: licence expired"));

    QVERIFY(reference.isEmpty());
    QCOMPARE(reference.progId(), QStringLiteral("Varn.Common"));
    QCOMPARE(oleErrorOf([&] { reference.call(QStringLiteral("Prompt"), {QStringLiteral("x")}); }),
             QStringLiteral("Cannot call Varn.Common.Prompt: Varn.BaseInfo could not be created: licence expired"));
    // Neither making such a reference nor calling through it reaches a provider.
    QCOMPARE(recorder()->log(), QStringList());
}

// The table lists only what the environment contributes. searchPath() adds the folder beside the
// program to every row, so an empty list still means one folder to search.
void ServicesTest::searchPath_data()
{
    QTest::addColumn<QString>("servicePath");
    QTest::addColumn<QStringList>("fromEnvironment");

    QTest::newRow("unset") << QString() << QStringList();
    QTest::newRow("empty") << QStringLiteral("") << QStringList();
    // Listed with b before a, so sorting the entries would show up as a failure.
    QTest::newRow("absolute entries in their order")
        << QStringLiteral("/srv/b:/srv/a") << QStringList{QStringLiteral("/srv/b"), QStringLiteral("/srv/a")};
    // A relative entry has no slash in front, and that includes "~/y", since no shell expands the
    // tilde here. Of the five entries only /srv/a is left.
    QTest::newRow("relative entries ignored")
        << QStringLiteral("services:./services:../x:~/y:/srv/a") << QStringList{QStringLiteral("/srv/a")};
    // A leading, a doubled and a trailing colon each produce an empty entry. Taken as a path, it
    // would mean the working directory.
    QTest::newRow("empty entries skipped") << QStringLiteral(":/srv/a::/srv/b:")
                                           << QStringList{QStringLiteral("/srv/a"), QStringLiteral("/srv/b")};
    // Dots, doubled slashes and a trailing slash go: "/srv/./a//b/" becomes "/srv/a/b", and
    // "/srv/c/../d" becomes "/srv/d".
    QTest::newRow("entries cleaned") << QStringLiteral("/srv/./a//b/:/srv/c/../d")
                                     << QStringList{QStringLiteral("/srv/a/b"), QStringLiteral("/srv/d")};
    QTest::newRow("not trimmed: a leading blank makes it relative") << QStringLiteral(" /srv/a") << QStringList();
}

void ServicesTest::searchPath()
{
    QFETCH(QString, servicePath);
    QFETCH(QStringList, fromEnvironment);

    const ScopedServicePath path(servicePath);

    // The folder beside the program comes last, so an entry in the environment can take precedence
    // over it.
    QCOMPARE(ServiceLocator::searchPath(), fromEnvironment + QStringList{besideDirectory()});
}

void ServicesTest::firstProviderThatNamesItWins_data()
{
    // $R is the recording provider's folder, $S the second provider's, which
    // is also the folder beside the program. The working directory is the
    // recording folder's parent, so "services" would name the recording
    // folder if relative entries were resolved.
    QTest::addColumn<QString>("servicePath");
    QTest::addColumn<QString>("progId");
    QTest::addColumn<QString>("servedBy");

    // This row and the next ask for an identifier both providers name and swap just the folders,
    // so the order alone decides who serves.
    QTest::newRow("recording first") << QStringLiteral("$R:$S") << QStringLiteral("Varn.Common") << QStringLiteral("recording");
    QTest::newRow("second first") << QStringLiteral("$S:$R") << QStringLiteral("Varn.Common") << QStringLiteral("second");
    // Being first is not enough: the second provider does not name Varn.DataCtrl, so the lookup
    // goes on to the recording one.
    QTest::newRow("first does not name it") << QStringLiteral("$S:$R") << QStringLiteral("Varn.DataCtrl")
                                            << QStringLiteral("recording");
    QTest::newRow("only a later one names it")
        << QStringLiteral("$R:$S") << QStringLiteral("Varn.Second") << QStringLiteral("second");
    // The second provider names Varn.Common too, but its folder is reached here only as the one
    // beside the program, after the path.
    QTest::newRow("path before the program's folder")
        << QStringLiteral("$R") << QStringLiteral("Varn.Common") << QStringLiteral("recording");
    QTest::newRow("program's folder after the path")
        << QStringLiteral("$R") << QStringLiteral("Varn.Second") << QStringLiteral("second");
    QTest::newRow("unset: the program's folder") << QString() << QStringLiteral("Varn.Common") << QStringLiteral("second");
    QTest::newRow("relative entry ignored") << QStringLiteral("services") << QStringLiteral("Varn.Common")
                                            << QStringLiteral("second");
    // If "./services" were resolved, it would lead to the recording provider, which names
    // Varn.DataCtrl. Finding nobody is therefore the proof that the entry was ignored.
    QTest::newRow("relative entry ignored, nobody else names it")
        << QStringLiteral("./services") << QStringLiteral("Varn.DataCtrl") << QString();
    QTest::newRow("unset, nobody names it") << QString() << QStringLiteral("Varn.BaseInfo") << QString();
}

void ServicesTest::firstProviderThatNamesItWins()
{
    QFETCH(QString, servicePath);
    QFETCH(QString, progId);
    QFETCH(QString, servedBy);

    const QFileInfo recording(recordingDirectory());
    // The rows with relative entries mean something only while the recording folder is really
    // called "services".
    QCOMPARE(recording.fileName(), QStringLiteral("services"));
    // QFileInfo takes the folder as an entry of its parent: absolutePath() is the parent,
    // absoluteFilePath() the folder itself.
    QVERIFY(QDir::setCurrent(recording.absolutePath()));
    // A guard, because a failed check and the branch for no provider both return early, and
    // cleanup() compares the directory.
    const auto restoreDirectory = qScopeGuard([this] { QDir::setCurrent(m_initialDirectory); });
    // A null path is left alone, so that ScopedServicePath unsets the variable.
    if (!servicePath.isNull())
        servicePath.replace(QLatin1String("$R"), recording.absoluteFilePath())
            .replace(QLatin1String("$S"), QStringLiteral(VARN_SECOND_PROVIDER_DIR));
    const ScopedServicePath path(servicePath);
    // The rows count on $S and the folder beside the program being the same place, so this is
    // checked before anything is looked up.
    QCOMPARE(QDir::cleanPath(QStringLiteral(VARN_SECOND_PROVIDER_DIR)), besideDirectory());

    // Stays without a value when create() throws. The branch for an empty servedBy returns before
    // it is read.
    std::optional<ServiceReference> reference;
    const QString message = oleErrorOf([&] { reference = ServiceReference::create(progId); });

    if (servedBy.isEmpty()) {
        QVERIFY2(message.startsWith(progId + QStringLiteral(" could not be created: no service provider offers it")),
                 qPrintable(message));
        QCOMPARE(recorder()->log(), QStringList());
        return;
    }
    QVERIFY2(message.isNull(), qPrintable(message));
    // The second provider marks its services through objectName. Anything without that mark counts
    // as the recording provider's, which the log then confirms, since that provider records its
    // creations and the second does not.
    const bool bySecond = reference->object()->objectName() == QStringLiteral("second ") + progId;
    QCOMPARE(bySecond ? QStringLiteral("second") : QStringLiteral("recording"), servedBy);
    QCOMPARE(recorder()->log(), bySecond ? QStringList() : QStringList{QStringLiteral("create ") + progId});
}

void ServicesTest::lateBoundCall_data()
{
    QTest::addColumn<QString>("progId"); // empty: an empty reference
    QTest::addColumn<QString>("member");
    QTest::addColumn<QVariantList>("arguments");
    QTest::addColumn<QString>("fault"); // what the member throws, if anything
    QTest::addColumn<QVariant>("result");
    QTest::addColumn<QString>("error"); // null: the call succeeds
    QTest::addColumn<QStringList>("calls"); // member calls the recording provider saw

    const QString common = QStringLiteral("Varn.Common");
    const QString second = QStringLiteral("Varn.Second");
    // A null string, which stands for an empty reference as progId, for no fault as fault and for
    // success as error.
    const QString none;

    // 203 is the value lateBoundCall() stores for Exam and FormLeft before the call; the 7 of the
    // next row is the display style it sets.
    QTest::newRow("QVariant result") << common << "IniInfo" << QVariantList{"Exam", "FormLeft"} << none << QVariant(203) << none
                                     << QStringList{"Varn.Common.IniInfo(Exam,FormLeft)"};
    QTest::newRow("no arguments") << "Varn.BaseInfo"
                                  << "DisplayStyle" << QVariantList() << none << QVariant(7) << none
                                  << QStringList{"Varn.BaseInfo.DisplayStyle()"};
    // A member that returns nothing answers an invalid QVariant.
    QTest::newRow("void member") << common << "Prompt" << QVariantList{"保存失败"} << none << QVariant() << none
                                 << QStringList{"Varn.Common.Prompt(保存失败)"};
    // Arguments are converted to the parameter types before the member runs: the text "155"
    // arrives as an int.
    QTest::newRow("text converts to int") << common << "setIniInfo" << QVariantList{"Exam", "FormTop", "155"} << none
                                          << QVariant() << none << QStringList{"Varn.Common.setIniInfo(Exam,FormTop,155)"};
    // Conversion works the other way too: 1 and 2.5 become the texts "1" and "2.5", while the
    // 64-bit 155 is narrowed to int.
    QTest::newRow("numbers convert to text and int") << common << "setIniInfo" << QVariantList{1, 2.5, qlonglong(155)} << none
                                                     << QVariant() << none << QStringList{"Varn.Common.setIniInfo(1,2.5,155)"};
    // A QVariant parameter takes the value as it is, so the list comes back as a list. The call
    // list is empty because the second provider does not record its calls.
    QTest::newRow("QVariant parameter keeps the type") << second << "echo" << QVariantList{QStringList{"a", "b"}} << none
                                                       << QVariant(QStringList{"a", "b"}) << none << QStringList();
    // An invalid value has no type to convert from, yet a QVariant parameter accepts it and echo()
    // hands it back still invalid.
    QTest::newRow("QVariant parameter takes an invalid value")
        << second << "echo" << QVariantList{QVariant()} << none << QVariant() << none << QStringList();
    // Two conversions in one call: "21" becomes the int 21, and the returned int 42 is wrapped in
    // a QVariant.
    QTest::newRow("plain return type") << second << "twice" << QVariantList{"21"} << none << QVariant(42) << none << QStringList();
    QTest::newRow("const QString & parameters")
        << second << "joined" << QVariantList{"选择", 42} << none << QVariant(QStringLiteral("选择42")) << none << QStringList();
    QTest::newRow("missing member") << common << "Missing" << QVariantList() << none << QVariant()
                                    << "Varn.Common has no member \"Missing\"" << QStringList();
    QTest::newRow("member names are case-sensitive") << common << "iniinfo" << QVariantList{"Exam", "FormLeft"} << none
                                                     << QVariant() << "Varn.Common has no member \"iniinfo\"" << QStringList();
    // A known member with the wrong number of arguments gets a message of its own, apart from the
    // one for a missing member. The empty call list shows that the member was not run.
    QTest::newRow("too few arguments") << common << "IniInfo" << QVariantList{"Exam"} << none << QVariant()
                                       << "Varn.Common.IniInfo does not take 1 argument(s)" << QStringList();
    QTest::newRow("too many arguments") << "Varn.BaseInfo"
                                        << "DisplayStyle" << QVariantList{1} << none << QVariant()
                                        << "Varn.BaseInfo.DisplayStyle does not take 1 argument(s)" << QStringList();
    // Arguments are counted from 1 in the message, so "abc" is argument 3. The name in brackets is
    // the type the caller passed, and the member is not run.
    QTest::newRow("argument does not convert")
        << common << "setIniInfo" << QVariantList{"Exam", "FormTop", "abc"} << none << QVariant()
        << "Varn.Common.setIniInfo: argument 3 (QString) does not convert to int" << QStringList();
    // The member's own message arrives unchanged, with no service or member put in front. Unlike
    // the rows above, the provider did see this call.
    QTest::newRow("member's own failure") << common << "IniInfo" << QVariantList{"Exam", "FormLeft"} << "设置库不可用: disk full"
                                          << QVariant() << "设置库不可用: disk full"
                                          << QStringList{"Varn.Common.IniInfo(Exam,FormLeft)"};
    // With no identifier to name, the message quotes the bare member name.
    QTest::newRow("empty reference") << none << "Prompt" << QVariantList{"x"} << none << QVariant()
                                     << "Cannot call \"Prompt\": the service reference is empty" << QStringList();
    // This row and the two after it ask for public members that every QObject inherits. They count
    // as missing, so a late-bound caller cannot, for instance, delete the service through
    // deleteLater.
    QTest::newRow("QObject's deleteLater") << common << "deleteLater" << QVariantList() << none << QVariant()
                                           << "Varn.Common has no member \"deleteLater\"" << QStringList();
    QTest::newRow("QObject's destroyed") << common << "destroyed" << QVariantList() << none << QVariant()
                                         << "Varn.Common has no member \"destroyed\"" << QStringList();
    QTest::newRow("QObject's objectNameChanged") << common << "objectNameChanged" << QVariantList{"x"} << none << QVariant()
                                                 << "Varn.Common has no member \"objectNameChanged\"" << QStringList();
    // Signals are left out even when the service declares them itself, although a signal is a
    // public method to the meta-object.
    QTest::newRow("the service's own signal") << second << "changed" << QVariantList() << none << QVariant()
                                              << "Varn.Second has no member \"changed\"" << QStringList();
}

void ServicesTest::lateBoundCall()
{
    QFETCH(QString, progId);
    QFETCH(QString, member);
    QFETCH(QVariantList, arguments);
    QFETCH(QString, fault);
    QFETCH(QVariant, result);
    QFETCH(QString, error);
    QFETCH(QStringList, calls);

    // Set for every row, though only a few read them. setIniValue() and setDisplayStyle() come
    // before the call because the answers are compared with these numbers.
    recorder()->setIniValue(QStringLiteral("Exam"), QStringLiteral("FormLeft"), 203);
    recorder()->setDisplayStyle(7);
    if (!fault.isEmpty())
        recorder()->fail(progId, member, fault);
    const ServiceReference reference = progId.isEmpty() ? ServiceReference() : ServiceReference::create(progId);
    // A QPointer turns null when its object is destroyed, which the last check of this function
    // relies on. For an empty reference it is null from the start.
    const QPointer<QObject> service = reference.object();

    QVariant answer;
    const QString message = oleErrorOf([&] { answer = reference.call(member, arguments); });

    QCOMPARE(message, error);
    // Compared before the values, because QVariant treats numbers of different types as equal: an
    // int 42 and a 64-bit 42 would pass the next line alike.
    QCOMPARE(answer.metaType(), result.metaType());
    QCOMPARE(answer, result);
    // Narrowed to entries that start with "Varn.", the member calls. The "create Varn.Common"
    // entry from making the reference is left out.
    QCOMPARE(recorder()->log(QStringLiteral("Varn.")), calls);
    // Nothing a caller does late-bound destroys the service behind its back.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Had a call scheduled the deletion, the line above would have carried it out and the QPointer
    // would now be null while the reference still held a pointer.
    QCOMPARE(service.data(), reference.object());
}

void ServicesTest::releasing_data()
{
    QTest::addColumn<Release>("release");
    QTest::addColumn<QString>("progIdAfter");
    QTest::addColumn<QStringList>("log");

    // Four of the five ways leave the same log: one creation and one release. Clearing twice must
    // not add a second release.
    const QStringList createAndRelease{"create Varn.Common", "release Varn.Common"};
    QTest::newRow("clear") << Release::Clear << QString() << createAndRelease;
    QTest::newRow("clear twice") << Release::ClearTwice << QString() << createAndRelease;
    QTest::newRow("assign an empty reference") << Release::AssignEmpty << QString() << createAndRelease;
    // The new service is created before the old one is released, because the right-hand side is
    // complete before the assignment starts.
    QTest::newRow("assign another service") << Release::AssignOther << QStringLiteral("Varn.DataCtrl")
                                            << QStringList{"create Varn.Common", "create Varn.DataCtrl", "release Varn.Common"};
    QTest::newRow("destroy") << Release::Destroy << QString() << createAndRelease;
}

void ServicesTest::releasing()
{
    QFETCH(Release, release);
    QFETCH(QString, progIdAfter);
    QFETCH(QStringList, log);

    // Held in an optional so that the Destroy row can end the reference's life in the middle of
    // the test.
    std::optional<ServiceReference> reference = ServiceReference::create(QStringLiteral("Varn.Common"));
    QCOMPARE(recorder()->liveServices(), 1);

    switch (release) {
    case Release::Clear:
        reference->clear();
        break;
    case Release::ClearTwice:
        reference->clear();
        reference->clear();
        break;
    case Release::AssignEmpty:
        *reference = ServiceReference();
        break;
    case Release::AssignOther:
        *reference = ServiceReference::create(QStringLiteral("Varn.DataCtrl"));
        break;
    case Release::Destroy:
        reference.reset();
        break;
    }

    QCOMPARE(recorder()->log(), log);
    // An empty progIdAfter means that nothing is held any more; otherwise the newly assigned
    // service is the one still alive.
    QCOMPARE(recorder()->liveServices(), progIdAfter.isEmpty() ? 0 : 1);
    // False after Destroy, where no reference is left to look at.
    if (reference) {
        QCOMPARE(reference->isEmpty(), progIdAfter.isEmpty());
        QCOMPARE(reference->object() == nullptr, progIdAfter.isEmpty());
        QCOMPARE(reference->progId(), progIdAfter);
    }
}

void ServicesTest::diagnosticsTellTheWholeLookup()
{
    const QString recording = recordingDirectory();
    // Three entries for three outcomes: one relative, one that does not exist and one that holds
    // the provider.
    const ScopedServicePath path(QStringLiteral("services:/no/such/folder:") + recording);
    std::optional<ServiceReference> reference;
    {
        const ServicesDiagnostics diagnostics;
        reference = ServiceReference::create(QStringLiteral("Varn.Common"));
        // No value was stored under this section and key, so the call succeeds with an invalid
        // answer, which the log words as "returned nothing".
        reference->call(QStringLiteral("IniInfo"), {QStringLiteral("窗口"), QStringLiteral("FormLeft")});
        // The failure has to reach the caller as well as the log.
        QVERIFY(!oleErrorOf([&] { reference->call(QStringLiteral("NoSuchMember")); }).isEmpty());
        // Released while the diagnostics still listen, or the last expected line would be missing.
        reference->clear();

        // The full list in order. No line tells of the folder beside the program: the lookup stops
        // at the first provider that serves the identifier, and that folder comes after the path.
        QCOMPARE(ServicesDiagnostics::lines(),
                 QStringList({QStringLiteral("looking for a provider of \"Varn.Common\""),
                              QStringLiteral("skipped \"services\": not an absolute path"),
                              QStringLiteral("skipped \"/no/such/folder\": no such directory"),
                              QStringLiteral("scanning ") + recording,
                              QStringLiteral("\"Varn.Common\" is served by ") + QStringLiteral(VARN_RECORDING_PROVIDER_FILE),
                              QStringLiteral("created \"Varn.Common\""), QStringLiteral("Varn.Common.IniInfo returned nothing"),
                              QStringLiteral("Varn.Common.NoSuchMember failed: Varn.Common has no member \"NoSuchMember\""),
                              QStringLiteral("released \"Varn.Common\"")}));
    }
}

// A picker's four services come from one look through the directories:
// each is listed once, however many services it serves.
void ServicesTest::oneScanServesSeveralServices()
{
    const QString recording = recordingDirectory();
    const ScopedServicePath path(QStringLiteral("/no/such/folder:") + recording);
    const QStringList progIds{QStringLiteral("Varn.BaseInfo"), QStringLiteral("Varn.Common"), QStringLiteral("Varn.DataCtrl"),
                              QStringLiteral("Varn.Settings")};
    const ServicesDiagnostics diagnostics;
    // Handed to every create() call below, so that what the first one found out about the folders
    // is used again by the others. It must outlive the loop for that.
    ServiceLocator::ProviderScan scan;
    std::vector<ServiceReference> references;
    for (const QString &progId : progIds)
        references.push_back(ServiceReference::create(progId, scan));

    for (const ServiceReference &reference : references)
        QVERIFY(!reference.isEmpty());
    const QStringList lines = ServicesDiagnostics::lines();
    // One scan line for four services. The folder beside the program is not scanned at all, since
    // the recording provider serves all four.
    QCOMPARE(lines.filter(QStringLiteral("scanning ")), QStringList{QStringLiteral("scanning ") + recording});
    // Every service still gets its own line saying who serves it; just the scanning is shared.
    QCOMPARE(lines.filter(QStringLiteral(" is served by ")).size(), progIds.size());
}

void ServicesTest::diagnosticsAreOffByDefault()
{
    // Holds only if no ServicesDiagnostics is alive and no logging rule from outside, such as
    // QT_LOGGING_RULES, turns the category on.
    QVERIFY(!lcServices().isDebugEnabled());
    QVERIFY(lcServices().isWarningEnabled());
}

void ServicesTest::failedLookupNamesTheSkippedEntries()
{
    const ScopedServicePath path(QStringLiteral("services:/no/such/folder"));

    // Neither entry can be searched, so "looked in" names just the folder beside the program. The
    // skipped ones follow with the same words the diagnostics use, which tells a user why a
    // provider they set up was not found.
    const QString message = oleErrorOf([] { ServiceReference::create(QStringLiteral("Varn.Printer")); });

    QCOMPARE(message,
             QStringLiteral("Varn.Printer could not be created: no service provider offers it (looked in %1; "
                            "skipped \"services\": not an absolute path; skipped \"/no/such/folder\": no such directory)")
                 .arg(besideDirectory()));
}

// A copy of the second provider in a folder of the test's own, named by
// VARN_SERVICE_PATH: it serves Varn.Second only where others than this user
// and root cannot write it or its folder, else the lookup skips it, saying
// why, and the second provider beside the program serves.
void ServicesTest::untrustedProvidersAreSkipped_data()
{
    QTest::addColumn<int>("folderMode");
    QTest::addColumn<int>("fileMode");
    QTest::addColumn<QString>("otherOwner"); // "folder" or "file": given to another user (root only)
    QTest::addColumn<bool>("linked"); // the provider is a link to a file in a world-writable folder
    QTest::addColumn<QString>("why"); // %1 the folder, %2 the file, %3 the linked file's folder; empty: served

    // The two rows that are served: with 0755 others may read but not write, and with 0700 and
    // 0500 they have no access at all. The file need not be writable by its owner.
    QTest::newRow("trusted") << 0755 << 0755 << QString() << false << QString();
    QTest::newRow("owner alone") << 0700 << 0500 << QString() << false << QString();
    QTest::newRow("folder 0777") << 0777 << 0755 << QString() << false
                                 << QStringLiteral("skipped \"%1\": the folder \"%1\" is writable by everyone (mode 0777)");
    // The sticky bit does not help: it keeps others from removing the file, but they can still add
    // files of their own to the folder. The message prints the mode in four octal digits, sticky
    // bit included.
    QTest::newRow("folder 1777") << 01777 << 0755 << QString() << false
                                 << QStringLiteral("skipped \"%1\": the folder \"%1\" is writable by everyone (mode 1777)");
    // Write access for the group alone is enough for a skip, and the message says group instead of
    // everyone.
    QTest::newRow("folder 0775") << 0775 << 0755 << QString() << false
                                 << QStringLiteral("skipped \"%1\": the folder \"%1\" is writable by its group (mode 0775)");
    QTest::newRow("file 0666") << 0755 << 0666 << QString() << false
                               << QStringLiteral("skipped \"%2\": the file \"%2\" is writable by everyone (mode 0666)");
    QTest::newRow("file 0775") << 0755 << 0775 << QString() << false
                               << QStringLiteral("skipped \"%2\": the file \"%2\" is writable by its group (mode 0775)");
    // 65534 is the id the test gives the file to. The mode is harmless here, so the owner alone
    // causes the skip.
    QTest::newRow("file of another user")
        << 0755 << 0755 << QStringLiteral("file") << false
        << QStringLiteral("skipped \"%2\": the file \"%2\" is owned by user 65534, neither this user nor root");
    QTest::newRow("folder of another user")
        << 0755 << 0755 << QStringLiteral("folder") << false
        << QStringLiteral("skipped \"%1\": the folder \"%1\" is owned by user 65534, neither this user nor root");
    // The link and the folder it lies in pass. The message names the link as the file skipped, but
    // the folder of its target as the reason.
    QTest::newRow("link into a world-writable folder")
        << 0755 << 0755 << QString() << true
        << QStringLiteral("skipped \"%2\": its folder \"%3\" is writable by everyone (mode 0777)");
}

void ServicesTest::untrustedProvidersAreSkipped()
{
    QFETCH(int, folderMode);
    QFETCH(int, fileMode);
    QFETCH(QString, otherOwner);
    QFETCH(bool, linked);
    QFETCH(QString, why);
    // Changing an owner takes root, so the two rows with another owner are skipped for ordinary
    // users, while the rest of the table runs for everyone.
    if (!otherOwner.isEmpty() && ::geteuid() != 0)
        QSKIP("Only root can give a file to another user");
    const QTemporaryDir base;
    QVERIFY(base.isValid());
    const QString folder = base.filePath(QStringLiteral("services"));
    const QString second = QStringLiteral(VARN_SECOND_PROVIDER_FILE);
    const QString file = folder + u'/' + QFileInfo(second).fileName();
    const QString shared = base.filePath(QStringLiteral("shared"));
    QVERIFY(QDir().mkpath(folder));
    if (linked) {
        QVERIFY(QDir().mkpath(shared));
        QVERIFY(QFile::copy(second, shared + u'/' + QFileInfo(second).fileName()));
        // chmod() sets the bits exactly, whereas the mode mkpath() gives a folder is cut down by
        // the umask.
        QCOMPARE(::chmod(QFile::encodeName(shared).constData(), 0777), 0);
        // QFile::link() makes the link at its second argument, pointing to the first. The lookup
        // therefore finds the provider in the plain folder and has to follow the link to see the
        // writable one.
        QVERIFY(QFile::link(shared + u'/' + QFileInfo(second).fileName(), file));
    } else {
        QVERIFY(QFile::copy(second, file));
        // The copy starts with the permissions of the original, so the row's mode has to be set
        // explicitly.
        QCOMPARE(::chmod(QFile::encodeName(file).constData(), mode_t(fileMode)), 0);
    }
    if (!otherOwner.isEmpty())
        QCOMPARE(::chown(QFile::encodeName(otherOwner == QLatin1String("file") ? file : folder).constData(), 65534, 65534), 0);
    QCOMPARE(::chmod(QFile::encodeName(folder).constData(), mode_t(folderMode)), 0);
    // Declared after base, so it runs before the temporary folder is removed and leaves the owner
    // full access for that.
    const auto restoreMode = qScopeGuard([&] { ::chmod(QFile::encodeName(folder).constData(), 0700); });
    const ScopedServicePath path(folder);
    const ServicesDiagnostics diagnostics;

    // The second provider names Varn.Second in both places, so the request succeeds in every row.
    // What differs is which of the two files serves it.
    const ServiceReference reference = ServiceReference::create(QStringLiteral("Varn.Second"));

    // Served from the copy when nothing speaks against it, otherwise from the file beside the
    // program.
    const QString servedBy = why.isEmpty() ? file : QStringLiteral(VARN_SECOND_PROVIDER_DIR "/") + QFileInfo(second).fileName();
    QVERIFY2(ServicesDiagnostics::lines().contains(QStringLiteral("\"Varn.Second\" is served by ") + servedBy),
             qPrintable(ServicesDiagnostics::lines().join(u'\n')));
    if (!why.isEmpty()) {
        // Plain replacement instead of arg(), which fills the lowest marker present: in a row that
        // holds just %2, the first arg() would put the folder where the file belongs.
        const QString skipped = QString(why)
                                    .replace(QLatin1String("%1"), folder)
                                    .replace(QLatin1String("%2"), file)
                                    .replace(QLatin1String("%3"), shared);
        QVERIFY2(ServicesDiagnostics::lines().contains(skipped), qPrintable(ServicesDiagnostics::lines().join(u'\n')));
        // An identifier nobody names makes the lookup fail, so that the reason for the skip must
        // also stand in the message the caller gets, not just in the diagnostics.
        ServiceLocator::ProviderScan scan;
        const QString message = oleErrorOf([&] { ServiceReference::create(QStringLiteral("Varn.Nobody"), scan); });
        QVERIFY2(message.contains(skipped), qPrintable(message));
    }
}

// Creates the application object before any test runs; besideDirectory() needs it for
// applicationDirPath().
QTEST_MAIN(ServicesTest)

#include "tst_services.moc"
