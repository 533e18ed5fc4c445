// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "SelectSample.h"

#include "PickerLifetime.h"
#include "SelectionText.h"
#include "WindowPlacement.h"

#include "Application.h"
#include "FormScaling.h"
#include "TVarnCheckListBox20.h"
#include "TsuiButton.h"
#include "TsuiForm.h"
#include "WindowSystem.h"

#include <QPushButton>

#include <array>

using namespace varn::platform;
using namespace varn::picker;

namespace {

// Binds a handler that the form runs itself (show, close, key preview) and
// guards as each case needs: the dialog outlives the handler, whatever the
// handler calls out to.
template<typename F>
auto kept(TFormSelectSample *dialog, F handler)
{
    return [dialog, handler = std::move(handler)](auto &&...arguments) {
        const PickerLifetime::Use use(dialog, PickerLifetime::Frame::EventHandler);
        handler(std::forward<decltype(arguments)>(arguments)...);
    };
}

// Binds a handler to a signal: as kept(), and a failure goes to the
// application error handler.
template<typename F>
auto guardedAndKept(TFormSelectSample *dialog, F handler)
{
    return kept(dialog, Application::guard(std::move(handler)));
}

} // namespace

TFormSelectSample::TFormSelectSample()
{
    createComponents();
    bindEvents();
    runCreateHandler([this] { FormCreate(); });
}

TFormSelectSample::~TFormSelectSample()
{
    PickerLifetime::process().destructionBegins(this);
    ReleaseServices();
}

void TFormSelectSample::bindEvents()
{
    setOnShow(kept(this, [this] { FormShow(); }));
    setOnClose(kept(this, [this] { FormClose(); }));
    setOnKeyDown(kept(this, [this](int key, Qt::KeyboardModifiers) { FormKeyDown(key); }));
    connect(btnSure, &QPushButton::clicked, this, guardedAndKept(this, [this](bool) {
                btnSureClick();
                setModalResult(mrOk);
            }));
    connect(suiButton2, &QPushButton::clicked, this, guardedAndKept(this, [this](bool) { suiButton2Click(); }));
    connect(lstcbSampleDetail, &TVarnCheckListBox20::mouseDown, this,
            guardedAndKept(this, [this](Qt::MouseButton button, Qt::KeyboardModifiers, QPoint pos) {
                lstcbSampleDetailMouseDown(button, pos);
            }));
    connect(lstcbSampleDetail, &TVarnCheckListBox20::keyPress, this,
            guardedAndKept(this, [this](QChar key) { lstcbSampleDetailKeyPress(key); }));
    connect(lstcbSampleDetail, &TVarnCheckListBox20::keyDown, this,
            guardedAndKept(this, [this](int key, Qt::KeyboardModifiers) { lstcbSampleDetailKeyDown(key); }));
    connect(lstcbSampleDetail, &TVarnCheckListBox20::clickCheck, this,
            guardedAndKept(this, [this](int index) { lstcbSampleDetailClickCheck(index); }));
}

void TFormSelectSample::prompt(const QString &message) const
{
    Common.prompt(message);
}

void TFormSelectSample::ReleaseServices()
{
    BaseInfo.release();
    Common.release();
    DataCtrl.release();
    Settings.release();
}

void TFormSelectSample::FormCreate()
{
    HostService::createInOrder({&BaseInfo, &Common, &DataCtrl, &Settings});
    ScalePercent = FormScaling::percentForScreenWidth(FormScaling::primaryScreenWidth());
    FormScaling::scaleBy(this, ScalePercent, 100);
    keepListAndButtonsInView();
    suiForm1->setUIStyle(uiStyleFromNumber(BaseInfo.displayStyle()));
}

void TFormSelectSample::FormShow()
{
    std::array<QString, 4> texts;
    for (const WindowPlacement::Key key : WindowPlacement::keys)
        texts[key] = Common.iniInfo(WindowPlacement::section(), WindowPlacement::keyName(key));
    const WindowPlacement::Stored stored = WindowPlacement::fromStored(texts);
    const QRect placement = WindowPlacement::placed(stored, WindowPlacement::scaledDefault(ScalePercent), minimumSize(),
                                                    maximumSize(), WindowSystem::workAreas());
    if (WindowSystem::canPlaceTopLevelWindows()) {
        setGeometry(placement);
    } else {
        // The compositor decides where the window goes; a stored place is
        // kept for the desktops that can use it.
        resize(placement.size());
        PositionAtShow = QPoint(stored[WindowPlacement::Left].value_or(placement.left()),
                                stored[WindowPlacement::Top].value_or(placement.top()));
    }
    // Every show starts on the list, whichever button had the focus when
    // the last pick ended.
    lstcbSampleDetail->setFocus();
    LoadItems();
}

void TFormSelectSample::FormClose()
{
    QRect placement = geometry();
    if (!WindowSystem::canPlaceTopLevelWindows())
        placement.moveTopLeft(PositionAtShow);
    for (const WindowPlacement::Key key : WindowPlacement::keys)
        Common.setIniInfo(WindowPlacement::section(), WindowPlacement::keyName(key), WindowPlacement::valueOf(placement, key));
}

void TFormSelectSample::FormKeyDown(int key)
{
    if (key == Qt::Key_Escape)
        setModalResult(mrCancel);
}

void TFormSelectSample::btnSureClick()
{
    // The names as the list keeps them, copied once, into the text.
    QList<QStringView> ticked;
    const int count = lstcbSampleDetail->count();
    for (int i = 0; i < count; ++i) {
        if (lstcbSampleDetail->checked(i))
            ticked.append(lstcbSampleDetail->itemText(i));
    }
    SelectedText = SelectionText::compose(ticked);
}

void TFormSelectSample::suiButton2Click()
{
    setModalResult(mrCancel);
}

void TFormSelectSample::lstcbSampleDetailMouseDown(Qt::MouseButton button, QPoint pos)
{
    if (button != Qt::LeftButton)
        return;
    const int index = lstcbSampleDetail->itemAtPos(pos);
    // Inside the check-box zone the list toggles by itself.
    if (index != -1 && !InCheckZone(pos, index))
        toggle(index);
}

void TFormSelectSample::lstcbSampleDetailKeyPress(QChar key)
{
    if (key == QLatin1Char(' ') && lstcbSampleDetail->itemIndex() != -1)
        toggle(lstcbSampleDetail->itemIndex());
}

void TFormSelectSample::lstcbSampleDetailKeyDown(int key)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return;
    if (lstcbSampleDetail->itemIndex() >= 0)
        lstcbSampleDetail->setChecked(lstcbSampleDetail->itemIndex(), true);
    btnSureClick();
    setModalResult(mrOk);
}

void TFormSelectSample::lstcbSampleDetailClickCheck(int)
{
    // The list has already toggled the item itself; nothing is left to do.
}

void TFormSelectSample::toggle(int index)
{
    lstcbSampleDetail->setChecked(index, !lstcbSampleDetail->checked(index));
}

bool TFormSelectSample::InCheckZone(QPoint pos, int index) const
{
    // The list draws the zone and knows where it lies, whatever the dialog's direction.
    return lstcbSampleDetail->checkZoneRect(index).contains(pos);
}
