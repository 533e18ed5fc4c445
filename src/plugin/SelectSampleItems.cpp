// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

// Filling the picker's list with the examination items of its instrument.
#include "SelectSample.h"

#include "ExamItemsQuery.h"
#include "SelectionText.h"

#include "TClientDataSet.h"
#include "TVarnCheckListBox20.h"

using namespace varn::platform;
using namespace varn::picker;

void TFormSelectSample::LoadItems()
{
    lstcbSampleDetail->clear();
    cdsSample->loadFromPacket(DataCtrl.openSql(examItemsQuery(InstId)));
    if (cdsSample->isEmpty())
        return;
    // Every row's name at once, sharing the dataset's text rather than copying it.
    lstcbSampleDetail->addItems(cdsSample->texts(cdsSample->fieldByName(QStringLiteral("ExamName"))));
    tickItemsNamedIn(InitialText);
    revealFirstTicked();
}

void TFormSelectSample::tickItemsNamedIn(const QString &selection)
{
    // One pass over the text and a hash lookup per item, with no string
    // copied: the same ticks as splitting the selection again for every
    // item, without its quadratic cost.
    const SelectionText::NameSet names = SelectionText::names(selection);
    if (names.isEmpty())
        return;
    const int count = lstcbSampleDetail->count();
    for (int i = 0; i < count; ++i) {
        if (names.contains(lstcbSampleDetail->itemText(i)))
            lstcbSampleDetail->setChecked(i, true);
    }
}

void TFormSelectSample::revealFirstTicked()
{
    // What was picked before is in view when the picker opens again; the
    // current item stays as it is.
    const int count = lstcbSampleDetail->count();
    for (int i = 0; i < count; ++i) {
        if (lstcbSampleDetail->checked(i)) {
            lstcbSampleDetail->scrollToItem(i);
            return;
        }
    }
}
