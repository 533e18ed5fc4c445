// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

// The bare Qt program the picker's first show is held against, as a Qt
// developer writes such a picker first: a dialog of the same size and
// caption that reads the same names from the same SQLite database with
// QSqlQuery, lists them in columns in a checkable QListWidget and has two
// buttons, all in the same Song face at the same size, shown for the
// first time.
//
//     coldstart_bare <database file> <query>
#include "FirstShow.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVBoxLayout>

#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: coldstart_bare <database file> <query>\n");
        return 2;
    }
    const QString databaseName = QString::fromLocal8Bit(argv[1]);
    const QString sql = QString::fromUtf8(argv[2]);

    QDialog dialog;
    FirstShow first(QStringLiteral("BareDialog"));
    return first.run([&] {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
        db.setDatabaseName(databaseName);
        QSqlQuery query(db);
        if (!db.open() || !query.exec(sql))
            std::fprintf(stderr, "Cannot read the names: %s\n", qPrintable(query.lastError().text()));

        dialog.setObjectName(QStringLiteral("BareDialog"));
        dialog.setWindowTitle(QStringLiteral("选择检查项目"));
        QFont song(QStringLiteral("AR PL UMing CN"));
        song.setPixelSize(15);
        dialog.setFont(song);
        auto *layout = new QVBoxLayout(&dialog);
        auto *list = new QListWidget;
        list->setFlow(QListView::TopToBottom);
        list->setWrapping(true);
        list->setResizeMode(QListView::Adjust);
        while (query.next()) {
            auto *item = new QListWidgetItem(query.value(0).toString(), list);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
        layout->addWidget(list);
        auto *buttons = new QHBoxLayout;
        buttons->addStretch();
        buttons->addWidget(new QPushButton(QStringLiteral("确定(&O)")));
        buttons->addWidget(new QPushButton(QStringLiteral("取消(&C)")));
        layout->addLayout(buttons);
        dialog.resize(630, 433);
        dialog.show();
    });
}
