// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "PickDriver.h"

#include "ListProbe.h"
#include "ModalRun.h"

#include <QAbstractButton>
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

namespace {

// Searches the children of every top-level window and returns the first match, or null. The
// plug-in is handed no pointer to the host, so object names are its only way in.
template<typename T>
T *childOfAnyTopLevel(const QString &name)
{
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (T *child = window->findChild<T *>(name))
            return child;
    }
    return nullptr;
}

// What the picker showed, and it ticked and confirmed.
QJsonObject pickInside(QWidget *picker)
{
    // Also copes with a null picker, which is then reported like a missing button.
    auto *ok = picker ? picker->findChild<QAbstractButton *>(QStringLiteral("btnSure")) : nullptr;
    if (!ok)
        return {{QStringLiteral("error"), QStringLiteral("no picker with an OK button showed up")}};
    const ListProbe list = ListProbe::of(picker);
    const QRect geometry = picker->geometry();
    // Gathered before the ticks and the click, while the picker is still up as it was shown.
    const QJsonObject seen{
        {QStringLiteral("items"), QJsonArray::fromStringList(list.items())},
        {QStringLiteral("geometry"), QJsonArray{geometry.x(), geometry.y(), geometry.width(), geometry.height()}}};
    // "0,2" ticks items 0 and 2; an unset variable gives an empty list and OK is clicked with the
    // ticks as they stand.
    const QStringList ticks = qEnvironmentVariable("VARN_PICK_DRIVER_TICKS").split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString &index : ticks)
        list.setChecked(index.toInt(), true);
    ok->click();
    return seen;
}

} // namespace

PickDriver::PickDriver()
{
    // Queued: Qt loads this plug-in before the host has made its window.
    QMetaObject::invokeMethod(this, &PickDriver::pick, Qt::QueuedConnection);
}

// report always holds the error that applies if the next stage is not reached, and is replaced as
// the pick gets further.
void PickDriver::pick()
{
    auto *button = childOfAnyTopLevel<QAbstractButton>(QStringLiteral("pickButton"));
    // Looked up as a plain QObject and read through its "text" property, so the edit's class does
    // not matter.
    QObject *edit = childOfAnyTopLevel<QObject>(QStringLiteral("examEdit"));
    QJsonObject report{{QStringLiteral("error"), QStringLiteral("the host has no pickButton and examEdit")}};
    if (button && edit) {
        report = {{QStringLiteral("error"), QStringLiteral("the click returned without a modal pick")}};
        ModalRun::run(
            [&] {
                button->click();
                return true;
            },
            [&] { report = pickInside(ModalRun::pickerWindow()); });
        // Read after the modal run has ended, so it shows what the pick left in the field.
        report.insert(QStringLiteral("text"), edit->property("text").toString());
    }
    std::printf("%s\n", QJsonDocument(report).toJson(QJsonDocument::Compact).constData());
    std::fflush(stdout);
    // Exit code 2 means the report has an "error" entry, 0 that the pick went through.
    QCoreApplication::exit(report.contains(QStringLiteral("error")) ? 2 : 0);
}
