// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

// Hostile data from every side the picker reads: the database's names, the
// packet's bytes, the host's text and the settings store's values. None of
// it may crash, hang or cost memory out of proportion to its size.
#include "PickerFixture.h"
#include "ResidentMemory.h"

#include <varn/datapacketwriter.h>

#include <QApplication>
#include <QDateTime>
#include <QScreen>
#include <QTest>

#include <limits>

using varn::DataPacketWriter;

using namespace Picker;

namespace {

// The refusal text built in oddSettingsValues_data spells this section out again, so the two have
// to change together.
const QString section = QStringLiteral("选择检查收费项目");

// Runs inside pick's callback, while the picker is up. It sets every row by index, so it also
// ticks rows whose names are blank or look alike.
void tickAllAndConfirm()
{
    ListProbe probe = list();
    for (int i = 0; i < probe.count(); ++i)
        probe.setChecked(i, true);
    QTest::mouseClick(button("btnSure"), Qt::LeftButton);
}

// Has the shape of pick's callback, so it can be passed to it directly. Cancelling does not make
// pick return false: oddSettingsValues cancels and still expects true.
void cancel()
{
    QTest::mouseClick(button("suiButton2"), Qt::LeftButton);
}

// A host control that holds text of any length, not a line edit's 32767.
void holdAnyLength(TargetEdit &target, const QString &text)
{
    // The limit has to be raised before the text goes in, because a line edit cuts text to the
    // limit in force when it is set.
    target.setMaxLength(std::numeric_limits<int>::max());
    target.setText(text);
}

// The numbers are not padded, so 项目1 is also the beginning of 项目10 and 项目100. A picker that
// matched tokens by prefix would tick too many rows.
QStringList numberedNames(int count)
{
    QStringList names;
    names.reserve(count);
    for (int i = 0; i < count; ++i)
        names.append(QStringLiteral("项目%1").arg(i));
    return names;
}

} // namespace

class HostileDataTest : public PickerTestCase
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void namesArePickedExactly_data();
    void namesArePickedExactly();
    void invalidUtf8IsRefused_data();
    void invalidUtf8IsRefused();
    void initialText_data();
    void initialText();
    void millionRows();
    void oddSettingsValues_data();
    void oddSettingsValues();
};

// Qt Test calls this after each data row, failed ones included. The check comes after the base's
// cleanup, so it sees only the windows that cleanup leaves behind.
void HostileDataTest::cleanup()
{
    PickerTestCase::cleanup();
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void HostileDataTest::namesArePickedExactly_data()
{
    QTest::addColumn<QStringList>("names");

    QTest::newRow("100,000 characters") << QStringList{QString(100000, QLatin1Char('A')), QStringLiteral("尿常规")};
    // The character is 血, three bytes in UTF-8, so this name takes 300,000 bytes in the packet.
    // The second name is that same character once, which must stay a separate item.
    QTest::newRow("100,000 Chinese characters") << QStringList{QString(100000, QChar(0x8840)), QStringLiteral("血")};
    // The length 10 is given because the name holds a NUL: 3 characters, the NUL and 6 more.
    // Without it the string would end at "NUL".
    QTest::newRow("control characters") << QStringList{
        QString::fromUtf16(u"NUL\0inside", 10), QStringLiteral("tab\there"), QStringLiteral("line\r\nbreak"),
        QStringLiteral("\x1b[31mescape"),       QStringLiteral("bell\a"),    QStringLiteral("\x7f\x01\x1f")};
    QTest::newRow("format and special characters")
        << QStringList{QStringLiteral("\u202Eright to left"), QStringLiteral("\uFEFFbyte order mark"),
                       QStringLiteral("non-character \uFFFF"), QStringLiteral("zero\u200Bwidth")};
    // Each of these rare characters and the emoji is a surrogate pair, two QChars, and must not be
    // split.
    QTest::newRow("outside the basic plane") << QStringList{QStringLiteral("🧪试管"), QStringLiteral("𠀀𪚥")};
    // Nothing is escaped when names are joined: these four give "X;;;;  ;", which cannot be split
    // back into the names.
    QTest::newRow("separators and blanks") << QStringList{QStringLiteral("X;"), QStringLiteral(";"), QStringLiteral("  "),
                                                          QString()};
}

void HostileDataTest::namesArePickedExactly()
{
    QFETCH(QStringList, names);

    recorder()->setPacket(packetOf(names));
    TargetEdit target(1);
    holdAnyLength(target, QStringLiteral("原文"));
    QStringList listed;
    // The callback only collects. The comparisons wait until pick has returned, because a failing
    // QCOMPARE inside the lambda would leave just the lambda, not the test.
    QVERIFY(pick(&target, QStringLiteral("1"), [&] {
        listed = list().items();
        tickAllAndConfirm();
    }));
    QCOMPARE(listed, names);
    // Every name ticked: the text is all of them, each exactly as stored,
    // unless nothing but an empty name is ticked.
    const QString composed = names.join(QLatin1Char(';'));
    QCOMPARE(target.text(), composed.isEmpty() ? QStringLiteral("原文") : composed);
}

void HostileDataTest::invalidUtf8IsRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");

    // A lone surrogate can live in a QString but not in CBOR text: encoded,
    // it is invalid UTF-8.
    QTest::newRow("encoded lone surrogate") << QByteArray("\xED\xA0\x80");
    QTest::newRow("stray continuation byte") << QByteArray("a\x80z");
    // E8 A1 opens a three-byte sequence, and z is no continuation byte. As z is no hex digit
    // either, it also ends the escape before it.
    QTest::newRow("truncated sequence") << QByteArray("\xE8\xA1z");
    // C0 AF is a two-byte form of "/", which UTF-8 allows only as the single byte 2F.
    QTest::newRow("overlong encoding") << QByteArray("\xC0\xAFz");
    QTest::newRow("byte FF") << QByteArray("\xFF\xFF\xFF");
}

void HostileDataTest::invalidUtf8IsRefused()
{
    QFETCH(QByteArray, bytes);

    // A name of the same length as the bytes, replaced inside the packet.
    const QByteArray placeholder(bytes.size(), 'Q');
    // CBOR writes a text's length in bytes ahead of it. Swapping in the same number of bytes keeps
    // that length right, so the packet is refused for its encoding and not for a broken structure.
    QByteArray packet = packetOf({QStringLiteral("血常规"), QString::fromLatin1(placeholder)});
    const qsizetype at = packet.indexOf(placeholder);
    // The name's own header comes before it, so a found position is above 0; indexOf gives -1 when
    // the name is not there.
    QVERIFY(at > 0);
    packet.replace(at, placeholder.size(), bytes);
    recorder()->setPacket(packet);

    TargetEdit target(1, QStringLiteral("原文"));
    // False here means that the show itself failed, since a picker that opens and is cancelled
    // gives true.
    QVERIFY(!pick(&target, QStringLiteral("1"), cancel));
    const QStringList prompts = recorder()->log(QStringLiteral("Varn.Common.Prompt"));
    QCOMPARE(prompts.size(), 1);
    // The prefix has no closing bracket, because the decoder's own description of the error
    // follows the colon.
    const QString prefix = QStringLiteral("Varn.Common.Prompt(%1")
                               .arg(failureText(QStringLiteral("The data packet is not valid CBOR: ")));
    QVERIFY2(prompts.first().startsWith(prefix), qPrintable(prompts.first()));
    QCOMPARE(target.text(), QStringLiteral("原文"));
}

void HostileDataTest::initialText_data()
{
    QTest::addColumn<QString>("initialText");
    QTest::addColumn<QStringList>("ticked");

    const QStringList names = numberedNames(1000);
    // 10 MiB of text: every seventh item named among tokens that name nothing.
    QString many;
    QStringList everySeventh;
    // size() counts QChars of two bytes, so the text takes about 20 MiB in memory.
    for (int i = 0; many.size() < 10 * 1024 * 1024; ++i) {
        // Token 7 is 项目7, token 8 is 未知8, and token 1000 is 项目0 again, so each name used comes
        // back every 1000 tokens.
        const int item = i % 1000;
        many += (item % 7 == 0 ? names.at(item) : QStringLiteral("未知%1").arg(i)) + QLatin1Char(';');
        // Only the first round is recorded: items 0, 7, up to 994, 143 names in all. Repeated
        // tokens must tick an item once and add nothing to the final text.
        if (i < 1000 && item % 7 == 0)
            everySeventh.append(names.at(item));
    }
    QTest::newRow("10 MiB of tokens") << many << everySeventh;
    QTest::newRow("one token of 10 MiB") << QString(10 * 1024 * 1024, QLatin1Char('x')) << QStringList();
    QTest::newRow("10 MiB of separators") << QString(10 * 1024 * 1024, QLatin1Char(';')) << QStringList();
    // A surrogate stuck to a name makes it a different token, so 项目2 and 项目3 stay unticked.
    QTest::newRow("lone surrogates") << QStringLiteral("\xD800;项目1;\xDC00项目2;项目3\xD800;%1").arg(QChar(0xDFFF))
                                     << QStringList{QStringLiteral("项目1")};
}

void HostileDataTest::initialText()
{
    QFETCH(QString, initialText);
    QFETCH(QStringList, ticked);

    recorder()->setPacket(packetOf(numberedNames(1000)));
    TargetEdit target(1);
    holdAnyLength(target, initialText);
    // Guards the memory check below: had the control cut the text, the bound would be measured
    // against text the picker never got.
    QCOMPARE(target.text().size(), initialText.size());
    QStringList checked;
    // Read once the target already holds the text, so the text itself is not counted as the
    // picker's cost.
    const qint64 before = residentBytes();
    qint64 during = 0;
    QVERIFY(pick(&target, QStringLiteral("1"), [&] {
        during = residentBytes();
        checked = list().checkedItems();
        QTest::mouseClick(button("btnSure"), Qt::LeftButton);
    }));
    QCOMPARE(checked, ticked);
    // Confirming with nothing ticked leaves the host's text alone, even 10 MiB of separators. With
    // ticks, the text is rewritten from the ticked names and unknown tokens are dropped.
    QCOMPARE(target.text(), ticked.isEmpty() ? initialText : ticked.join(QLatin1Char(';')));
    // Its tokens may cost a few times the text itself, and no more.
    const qint64 textBytes = initialText.size() * qint64(sizeof(QChar));
    // For 10 MiB of characters the bound is 10 times 20 MiB plus 16 MiB, 216 MiB; for the short
    // surrogate row the fixed 16 MiB decides. AddressSanitizer's own overhead would swamp the
    // figure.
    if (!underAddressSanitizer())
        QVERIFY2(during - before < 10 * textBytes + 16 * 1024 * 1024, "the pick took memory out of proportion to the text");
}

void HostileDataTest::millionRows()
{
    const int rows = 1000000;
    {
        // The inner block destroys the writer before the baseline is read.
        DataPacketWriter writer({QStringLiteral("ExamName"), QStringLiteral("OrderNo")});
        for (int i = 0; i < rows; ++i)
            writer.addRow({QStringLiteral("项目%1").arg(i), i});
        recorder()->setPacket(writer.finish());
    }
    const qint64 before = residentBytes();
    TargetEdit target(1, QStringLiteral("项目999999"));
    qint64 during = 0;
    int count = 0;
    QVERIFY(pick(&target, QStringLiteral("1"), [&] {
        during = residentBytes();
        ListProbe probe = list();
        count = probe.count();
        // The first row is ticked by hand and the last by the initial text, so both ends of the
        // list are exercised. The result follows list order, not the order of ticking.
        probe.setChecked(0, true);
        QTest::mouseClick(button("btnSure"), Qt::LeftButton);
    }));
    QCOMPARE(count, rows);
    QCOMPARE(target.text(), QStringLiteral("项目0;项目999999"));
    // Whole-number division: growth of 511,999,999 bytes gives 511 and passes, 512,000,000 gives
    // 512 and fails.
    const qint64 perRow = (during - before) / rows;
    qInfo("a million rows: resident memory %lld MiB before the show, %lld MiB with the list, %lld bytes a row",
          before / (1024 * 1024), during / (1024 * 1024), perRow);
    if (!underAddressSanitizer())
        QVERIFY2(perRow < 512, "a row of eight characters costs 512 bytes or more");
}

// Each row stores one odd value and expects either a geometry or a refusal. Rows with a refusal
// carry an empty rectangle, which is not compared.
void HostileDataTest::oddSettingsValues_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("refusal");

    const QSize desktop = QGuiApplication::primaryScreen()->virtualSize();
    // The placement expected when the stored value is unusable. Rows with a usable value differ
    // from it only where that value, or fitting the screen, changes it.
    const QRect fallback(200, 150, 630, 433);
    const QString width = QStringLiteral("FormWidth");
    const QString left = QStringLiteral("FormLeft");
    const auto notText = [](const char *type) {
        return QStringLiteral("Varn.Common.IniInfo returned a %1 for [选择检查收费项目] FormWidth, which is not text")
            .arg(QLatin1String(type));
    };
    const int intMax = std::numeric_limits<int>::max();
    const int intMin = std::numeric_limits<int>::min();

    // The low 32 bits of 2^40 are all zero, so a truncating conversion would yield a width of 0
    // instead of the fallback.
    QTest::newRow("beyond 32 bits") << width << QVariant(qint64(1) << 40) << fallback << QString();
    QTest::newRow("largest unsigned 64 bits") << width << QVariant(std::numeric_limits<quint64>::max()) << fallback << QString();
    // A size larger than the screen is capped to it, and the window moved onto it.
    QTest::newRow("largest width") << width << QVariant(intMax) << QRect(0, 150, desktop.width(), 433) << QString();
    QTest::newRow("millions of pixels high") << QStringLiteral("FormHeight") << QVariant(QStringLiteral("3000000"))
                                             << QRect(200, 0, 630, desktop.height()) << QString();
    // A number that is merely too small is raised to the minimum width of 150; it does not bring
    // back the default of 630.
    QTest::newRow("smallest width") << width << QVariant(intMin) << QRect(200, 150, 150, 433) << QString();
    // Positions stop where no window system reaches, far from overflowing,
    // and a window that no screen shows is brought back onto the screen.
    QTest::newRow("largest left") << left << QVariant(QString::number(intMax)) << QRect(desktop.width() - 630, 150, 630, 433)
                                  << QString();
    QTest::newRow("smallest left") << left << QVariant(intMin) << QRect(0, 150, 630, 433) << QString();
    QTest::newRow("smallest top") << QStringLiteral("FormTop") << QVariant(intMin) << QRect(200, 0, 630, 433) << QString();
    QTest::newRow("sign only") << width << QVariant(QStringLiteral("+")) << fallback << QString();
    // Reads as 0, which the default left of 200 tells apart from a rejected value.
    QTest::newRow("minus zero") << left << QVariant(QStringLiteral("-0")) << QRect(0, 150, 630, 433) << QString();
    // A fraction is rejected, not rounded, while 700.0 in the next row counts as the whole number
    // 700.
    QTest::newRow("float") << width << QVariant(700.5) << fallback << QString();
    QTest::newRow("whole float") << width << QVariant(700.0) << QRect(200, 150, 700, 433) << QString();
    QTest::newRow("not a number") << width << QVariant(std::numeric_limits<double>::quiet_NaN()) << fallback << QString();
    QTest::newRow("infinity") << width << QVariant(std::numeric_limits<double>::infinity()) << fallback << QString();
    QTest::newRow("bool") << width << QVariant(true) << fallback << QString();
    QTest::newRow("null") << width << QVariant() << fallback << QString();
    QTest::newRow("null text") << width << QVariant(QMetaType::fromType<QString>()) << fallback << QString();
    QTest::newRow("bytes of digits") << width << QVariant(QByteArray("700")) << QRect(200, 150, 700, 433) << QString();
    // The explicit length keeps the zero byte in the value.
    QTest::newRow("bytes not UTF-8") << width << QVariant(QByteArray("\xff\x00", 2)) << fallback << QString();
    QTest::newRow("lone surrogate") << width << QVariant(QString(QChar(0xD800))) << fallback << QString();
    QTest::newRow("date") << width << QVariant(QDateTime(QDate(2024, 1, 1), QTime(0, 0))) << fallback << QString();
    // QVariant turns a list of exactly one string into that string; with two, as in the next row,
    // no text results and the default stands.
    QTest::newRow("text list of one") << width << QVariant(QStringList{QStringLiteral("700")}) << QRect(200, 150, 700, 433)
                                      << QString();
    QTest::newRow("text list of two") << width << QVariant(QStringList{QStringLiteral("700"), QStringLiteral("8")}) << fallback
                                      << QString();
    // From here on the types have no text form at all, and the show fails with a prompt instead of
    // using the default.
    QTest::newRow("list") << width << QVariant(QVariantList{700, 800}) << QRect() << notText("QVariantList");
    QTest::newRow("map") << width << QVariant(QVariantMap{{QStringLiteral("FormWidth"), 700}}) << QRect() << notText("QVariantMap");
    QTest::newRow("point") << width << QVariant(QPoint(700, 8)) << QRect() << notText("QPoint");
}

void HostileDataTest::oddSettingsValues()
{
    QFETCH(QString, key);
    QFETCH(QVariant, stored);
    QFETCH(QRect, geometry);
    QFETCH(QString, refusal);

    recorder()->setIniValue(section, key, stored);
    TargetEdit target(1, QStringLiteral("原文"));
    QRect shown;
    // The geometry is read before cancel, while the window is still up.
    const bool result = pick(&target, QStringLiteral("1"), [&] {
        shown = window()->geometry();
        cancel();
    });
    QCOMPARE(result, refusal.isEmpty());
    if (refusal.isEmpty()) {
        QCOMPARE(shown, geometry);
        // Falling back to a default is silent: the user sees no prompt.
        QVERIFY(recorder()->log(QStringLiteral("Varn.Common.Prompt")).isEmpty());
    } else {
        // Comparing the whole log demands exactly one prompt, worded in full.
        QCOMPARE(recorder()->log(QStringLiteral("Varn.Common.Prompt")),
                 QStringList(QStringLiteral("Varn.Common.Prompt(%1)").arg(failureText(refusal))));
    }
    QCOMPARE(target.text(), QStringLiteral("原文"));
}

QTEST_MAIN(HostileDataTest)
#include "tst_hostiledata.moc"
