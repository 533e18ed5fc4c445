// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "Pinyin.h"

#include <QTest>

#include <unicode/translit.h>
#include <unicode/uclean.h>

#include <memory>

using varn::platform::pinyinSyllable;

// The compiled-in table against ICU itself, asked at test time: the syllable
// of every ideograph is Han-Latin's reading of the character alone, tone
// marks and ü written as Latin-ASCII writes them, spaces dropped, lower case.
class TestSyllableTable : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void equalsIcuForEveryIdeograph_data();
    void equalsIcuForEveryIdeograph();
    void noSyllableOutsideTheIdeographs_data();
    void noSyllableOutsideTheIdeographs();

private:
    QString icuSyllable(char32_t codePoint) const;

    std::unique_ptr<icu::Transliterator> m_hanLatin;
    std::unique_ptr<icu::Transliterator> m_latinAscii;
};

void TestSyllableTable::initTestCase()
{
    UErrorCode error = U_ZERO_ERROR;
    m_hanLatin.reset(icu::Transliterator::createInstance("Han-Latin", UTRANS_FORWARD, error));
    m_latinAscii.reset(icu::Transliterator::createInstance("Latin-ASCII", UTRANS_FORWARD, error));
    QVERIFY2(U_SUCCESS(error), u_errorName(error));
}

void TestSyllableTable::cleanupTestCase()
{
    m_hanLatin.reset();
    m_latinAscii.reset();
    u_cleanup();
}

// Empty when Han-Latin leaves anything that Latin-ASCII does not make an
// ASCII letter or space: the character itself, for one it has no reading for.
QString TestSyllableTable::icuSyllable(char32_t codePoint) const
{
    icu::UnicodeString text{UChar32(codePoint)};
    m_hanLatin->transliterate(text);
    m_latinAscii->transliterate(text);
    QString syllable = QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length()).toLower();
    syllable.remove(QLatin1Char(' '));
    for (const QChar c : std::as_const(syllable)) {
        if (c < u'a' || c > u'z')
            return {};
    }
    return syllable;
}

void TestSyllableTable::equalsIcuForEveryIdeograph_data()
{
    QTest::addColumn<char32_t>("first");
    QTest::addColumn<char32_t>("last");
    QTest::newRow("Extension A") << U'\x3400' << U'\x4DBF';
    QTest::newRow("Unified Ideographs") << U'\x4E00' << U'\x9FFF';
}

void TestSyllableTable::equalsIcuForEveryIdeograph()
{
    QFETCH(char32_t, first);
    QFETCH(char32_t, last);
    QStringList mismatches;
    int read = 0;
    for (char32_t c = first; c <= last; ++c) {
        const QString expected = icuSyllable(c);
        const QString actual = pinyinSyllable(c);
        if (actual != expected)
            mismatches.append(
                QStringLiteral("U+%1: table \"%2\", ICU \"%3\"").arg(uint(c), 4, 16, QLatin1Char('0')).arg(actual, expected));
        read += expected.isEmpty() ? 0 : 1;
    }
    QVERIFY2(mismatches.isEmpty(), qPrintable(mismatches.join(QLatin1Char('\n'))));
    // ICU reads most of both blocks; a table of nothing but gaps means its data went missing.
    QVERIFY2(read > int(last - first) / 2, qPrintable(QStringLiteral("%1 read").arg(read)));
}

void TestSyllableTable::noSyllableOutsideTheIdeographs_data()
{
    QTest::addColumn<char32_t>("codePoint");
    QTest::newRow("NUL") << U'\0';
    QTest::newRow("ASCII letter") << U'a';
    QTest::newRow("before Extension A") << U'\x33FF';
    QTest::newRow("first Yijing hexagram") << U'\x4DC0';
    QTest::newRow("last Yijing hexagram") << U'\x4DFF';
    QTest::newRow("after the main block") << U'\xA000';
    QTest::newRow("compatibility ideograph") << U'\xF900';
    QTest::newRow("high surrogate") << U'\xD840';
    QTest::newRow("Extension B") << U'\x20000';
    QTest::newRow("last code point") << U'\x10FFFF';
    QTest::newRow("beyond Unicode") << char32_t(0xFFFFFFFF);
}

void TestSyllableTable::noSyllableOutsideTheIdeographs()
{
    QFETCH(char32_t, codePoint);
    QCOMPARE(pinyinSyllable(codePoint), QLatin1String());
}

QTEST_MAIN(TestSyllableTable)
#include "tst_syllabletable.moc"
