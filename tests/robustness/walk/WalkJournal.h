// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT
#ifndef VARN_TESTS_WALKJOURNAL_H
#define VARN_TESTS_WALKJOURNAL_H

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace walk {

// The walk's last operations, for the report of a failure: the walk's own
// findings, and a crash or a sanitizer's report, after which the journal is
// written to stderr before the process dies.
class WalkJournal
{
public:
    WalkJournal();
    ~WalkJournal();
    WalkJournal(const WalkJournal &) = delete;
    WalkJournal &operator=(const WalkJournal &) = delete;

    void start(quint64 seed, int steps);
    void add(int step, const QString &operation);
    // Adds to the operation under way.
    void detail(const QString &text);
    // The world the next operation meets.
    void setWorld(const QString &world);
    QString report(int step, const QString &what) const;

private:
    void render();

    quint64 m_seed = 0;
    int m_steps = 0;
    int m_step = 0;
    QStringList m_last;
    QString m_world;
};

} // namespace walk

#endif
