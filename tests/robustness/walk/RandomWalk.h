// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT
#ifndef VARN_TESTS_RANDOMWALK_H
#define VARN_TESTS_RANDOMWALK_H

#include "BoundaryModel.h"
#include "WalkDraws.h"
#include "WalkHost.h"
#include "WalkJournal.h"

namespace walk {

// One seeded walk over the plug-in's boundary: each step draws an operation
// (a show in any mode with the user's input during it, a Free, input on the
// picker left on screen, a change of the database, the stored placement or
// the host's text, a provider fault, a host call from inside Prompt, an
// unload or a load), makes it on the real host and in the model, and
// compares everything the contract says must result. The same seed draws
// the same operations.
class RandomWalk
{
public:
    RandomWalk(quint64 seed, int steps, WalkHost &host, WalkJournal &journal, QSize minimumSize, QRect workArea);

    // Empty when every step agreed with the model; else the report, with the
    // seed, the step and the last operations.
    QString run();

private:
    QString step();
    // Ends the walk as a careful host does: Free, then unload.
    QString finish();

    // The operations. Each answers the report of a disagreement with the
    // model, empty when there is none.
    QString load();
    QString unload();
    QString show(quint8 mode);
    QString free();
    QString userInputs(int count);
    QString changeDatabase();
    QString changePlacement();
    QString changeDisplayStyle();
    QString armFault();
    QString clearFaults();
    QString armPromptReentry();

    void drawModalInputs();
    // The items of the list on screen, which clicks aim at.
    int listCount() const;

    // Compares what the host saw with what the model says.
    QString compare(const QString &what, bool answer, bool expected);

    // What the walk did, for its summary.
    struct Tally
    {
        int shows = 0;
        int failedShows = 0;
        int frees = 0;
        int inputs = 0;
        int nestedCalls = 0;
        int unloads = 0;
        int unloadsInUse = 0;
        int faults = 0;
    };

    WalkDraws m_draws;
    Tally m_tally;
    quint64 m_seed;
    int m_steps;
    int m_step = 0;
    WalkHost &m_host;
    WalkJournal &m_journal;
    BoundaryModel m_model;
    Field m_field;
    QList<Member> m_armedOneShots;
};

} // namespace walk

#endif
