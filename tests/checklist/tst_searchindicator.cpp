// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "SearchIndicator.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QTest>

using namespace varn::platform;

namespace {

// The area inside the picker's list at the design scale.
const QRect client(1, 1, 607, 304);
constexpr int itemHeight = 15;

QFont indicatorFont()
{
    QFont font;
    font.setPixelSize(13);
    return font;
}

enum class Corner { BottomRight, TopRight, BottomLeft };

} // namespace

Q_DECLARE_METATYPE(Corner)

class TestSearchIndicator : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shownWithAnyText_data();
    void shownWithAnyText();
    void neverOverTheCurrentItem_data();
    void neverOverTheCurrentItem();
    void composingTextUnderlined();
};

void TestSearchIndicator::shownWithAnyText_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("composing");
    QTest::addColumn<bool>("shown");

    QTest::newRow("nothing") << QString() << QString() << false;
    QTest::newRow("typed") << QStringLiteral("xcg") << QString() << true;
    QTest::newRow("composing") << QString() << QStringLiteral("xue") << true;
    QTest::newRow("both") << QStringLiteral("血") << QStringLiteral("chang") << true;
}

void TestSearchIndicator::shownWithAnyText()
{
    QFETCH(QString, typed);
    QFETCH(QString, composing);
    QFETCH(bool, shown);

    const SearchIndicator indicator(typed, composing);
    QCOMPARE(indicator.isShown(), shown);
    // One item high, as wide as the text and its padding.
    const QFontMetrics metrics(indicatorFont());
    const QRect rect = indicator.rect(metrics, itemHeight, client, QRect());
    QCOMPARE(rect.size(), QSize(metrics.horizontalAdvance(typed + composing) + 8, itemHeight + 2));
}

void TestSearchIndicator::neverOverTheCurrentItem_data()
{
    QTest::addColumn<QRect>("current");
    QTest::addColumn<Corner>("corner");

    QTest::newRow("no current item") << QRect() << Corner::BottomRight;
    QTest::newRow("the current item elsewhere") << QRect(154, 91, 151, 15) << Corner::BottomRight;
    QTest::newRow("the current item bottom right") << QRect(455, 286, 151, 15) << Corner::TopRight;
    // A current item can only be in one corner; a tall one stands for both.
    QTest::newRow("right, top to bottom") << QRect(455, 1, 151, 304) << Corner::BottomLeft;
    QTest::newRow("everywhere") << client << Corner::BottomRight;
}

// Bottom right, else top right, else bottom left; bottom right where every
// corner would cover the current item.
void TestSearchIndicator::neverOverTheCurrentItem()
{
    QFETCH(QRect, current);
    QFETCH(Corner, corner);

    const QRect rect = SearchIndicator(QStringLiteral("xcg"), QString())
                           .rect(QFontMetrics(indicatorFont()), itemHeight, client, current);
    const QRect area = client.adjusted(1, 1, -1, -1);
    switch (corner) {
    case Corner::BottomRight:
        QCOMPARE(rect.bottomRight(), area.bottomRight());
        break;
    case Corner::TopRight:
        QCOMPARE(rect.topRight(), area.topRight());
        break;
    case Corner::BottomLeft:
        QCOMPARE(rect.bottomLeft(), area.bottomLeft());
        break;
    }
    if (current != client)
        QVERIFY(!rect.intersects(current));
}

// The box in the tooltip's colours, framed in the highlight; the text an
// input method is still composing underlined, the search text not.
void TestSearchIndicator::composingTextUnderlined()
{
    QPalette palette;
    palette.setColor(QPalette::ToolTipBase, QColor(255, 255, 220));
    palette.setColor(QPalette::ToolTipText, QColor(200, 0, 0));
    palette.setColor(QPalette::Highlight, QColor(0, 0, 200));
    const QString typed = QStringLiteral("xx");
    const QString composing = QStringLiteral("xue");
    const SearchIndicator indicator(typed, composing);
    QImage image(client.size() + QSize(2, 2), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(indicatorFont());
    const QFontMetrics metrics = painter.fontMetrics();
    const QRect rect = indicator.rect(metrics, itemHeight, client, QRect());
    indicator.paint(painter, palette, rect);
    painter.end();

    QCOMPARE(image.pixelColor(rect.topLeft()), palette.color(QPalette::Highlight));
    QCOMPARE(image.pixelColor(rect.bottomRight()), palette.color(QPalette::Highlight));
    QCOMPARE(image.pixelColor(rect.topLeft() + QPoint(1, 1)), palette.color(QPalette::ToolTipBase));
    // The underline's row: the first text-coloured run of the lowest row that has one.
    const int textLeft = rect.left() + 4;
    const int composingLeft = textLeft + metrics.horizontalAdvance(typed);
    const int composingRight = composingLeft + metrics.horizontalAdvance(composing);
    int underline = -1;
    for (int y = rect.bottom() - 1; y > rect.top() && underline < 0; --y) {
        if (image.pixelColor((composingLeft + composingRight) / 2, y) == palette.color(QPalette::ToolTipText))
            underline = y;
    }
    QVERIFY(underline > rect.top());
    for (int x = composingLeft + 1; x < composingRight; ++x)
        QCOMPARE(image.pixelColor(x, underline), palette.color(QPalette::ToolTipText));
    for (int x = textLeft; x < composingLeft - 1; ++x)
        QVERIFY(image.pixelColor(x, underline) != palette.color(QPalette::ToolTipText));
}

QTEST_MAIN(TestSearchIndicator)
#include "tst_searchindicator.moc"
