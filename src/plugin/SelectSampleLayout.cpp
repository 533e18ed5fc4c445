// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

// The picker's layout: positions and sizes at the 1024-pixel design scale,
// list and buttons relative to the skin frame.
#include "SelectSample.h"

#include "Anchors.h"
#include "SongFont.h"
#include "TClientDataSet.h"
#include "TVarnCheckListBox20.h"
#include "TsuiButton.h"
#include "TsuiForm.h"

using namespace varn::platform;
using namespace varn::picker;

namespace {

const QString caption = QStringLiteral("选择检查项目");
constexpr int rowsAlwaysShown = 3;

} // namespace

// Runs first in the constructor, because bindEvents() and FormCreate() use the pointers set here.
// All numbers are unscaled; FormCreate() scales the finished layout afterwards.
void TFormSelectSample::createComponents()
{
    setObjectName(QStringLiteral("FormSelectSample"));
    setWindowTitle(caption);
    setFont(songFont(15));
    // The frame below leaves 3 pixels of this window at the left, right (628 - 3 - 622) and bottom
    // (408 - 405), none at the top. FormShow() later replaces the size, and the anchors carry the
    // children along.
    setGeometry(203, 155, 628, 408);
    setMinimumWidth(150);
    // Lets FormKeyDown() see Escape while the list or a button has the focus.
    setKeyPreview(true);

    const QColor frameColor(0, 44, 200);
    QPalette windowPalette = palette();
    windowPalette.setColor(QPalette::Window, frameColor);
    setPalette(windowPalette);
    setAutoFillBackground(true);

    suiForm1 = new TsuiForm(this);
    suiForm1->setObjectName(QStringLiteral("suiForm1"));
    suiForm1->setGeometry(3, 0, 622, 405);
    suiForm1->setCaption(caption);
    suiForm1->setTitleBarVisible(true);
    suiForm1->setControlBoxVisible(true);
    suiForm1->setCloseButtonVisible(true);
    suiForm1->setTitleFont(songFont(15));
    suiForm1->setFrameColor(frameColor);
    suiForm1->setBorderWidth(3);
    suiForm1->setBodyColor(QColor(239, 235, 222));
    // Holds only until FormCreate() applies the host's style.
    suiForm1->setUIStyle(TsuiUIStyle::WinXP);
    Anchors::setAnchors(suiForm1, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);

    btnSure = new TsuiButton(QStringLiteral("确定(&O)"), suiForm1);
    btnSure->setObjectName(QStringLiteral("btnSure"));
    btnSure->setGeometry(413, 372, 86, 23);
    // Without left and top anchors the button moves with the corner instead of stretching.
    Anchors::setAnchors(btnSure, Qt::RightEdge | Qt::BottomEdge);

    suiButton2 = new TsuiButton(QStringLiteral("取消(&C)"), suiForm1);
    suiButton2->setObjectName(QStringLiteral("suiButton2"));
    suiButton2->setGeometry(518, 372, 86, 23);
    Anchors::setAnchors(suiButton2, Qt::RightEdge | Qt::BottomEdge);

    lstcbSampleDetail = new TVarnCheckListBox20(suiForm1);
    lstcbSampleDetail->setObjectName(QStringLiteral("lstcbSampleDetail"));
    lstcbSampleDetail->setAccessibleName(QStringLiteral("检查项目"));
    lstcbSampleDetail->setGeometry(6, 39, 609, 322);
    // Set explicitly, so the list does not inherit a right-to-left direction from the dialog.
    lstcbSampleDetail->setLayoutDirection(Qt::LeftToRight);
    lstcbSampleDetail->setColumns(4);
    lstcbSampleDetail->setItemHeight(15);
    lstcbSampleDetail->setBorderColor(QColor(104, 104, 104));
    lstcbSampleDetail->setBorderWidth(1);
    Anchors::setAnchors(lstcbSampleDetail, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);

    // The list is created after the buttons, so creation order alone would tab to it last.
    setTabOrder(lstcbSampleDetail, btnSure);
    setTabOrder(btnSure, suiButton2);
    lstcbSampleDetail->setFocus();

    cdsSample = new TClientDataSet(this);
    cdsSample->setObjectName(QStringLiteral("cdsSample"));
}

// Must follow the scaling, since it measures the layout as it stands, and precede FormShow(),
// which passes minimumSize() to the placement.
void TFormSelectSample::keepListAndButtonsInView()
{
    // The list, anchored to all sides, takes what the window's height loses;
    // the buttons keep their distance below it and the title bar stays above it.
    const int listTop = lstcbSampleDetail->mapTo(this, QPoint(0, 0)).y();
    // At design scale listTop is 39, so this is 408 - 39 - 322 = 47: the gap, the buttons and the
    // margins under them.
    const int belowList = height() - listTop - lstcbSampleDetail->height();
    setMinimumHeight(listTop + lstcbSampleDetail->heightForRows(rowsAlwaysShown) + belowList);
}
