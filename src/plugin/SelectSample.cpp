#include "SelectSample.h"

#include "IntegerText.h"
#include "PickerUse.h"
#include "SelectionText.h"

#include "checklist/TVarnCheckListBox20.h"
#include "forms/Application.h"
#include "forms/FormScaling.h"
#include "skin/TsuiButton.h"
#include "skin/TsuiForm.h"

#include <QPushButton>

#include <algorithm>

using namespace varn::platform;
using namespace varn::picker;

namespace {

const QString placementSection = QStringLiteral("选择检查收费项目");

// The placement keys in the order they are read and written.
struct PlacementKey {
    QString key;
    int fallback;
    int (*read)(const QRect &);
    void (*apply)(QRect &, int);
};

const PlacementKey placementKeys[] = {
    {QStringLiteral("FormLeft"), 200, [](const QRect &r) { return r.left(); }, [](QRect &r, int v) { r.moveLeft(v); }},
    {QStringLiteral("FormTop"), 150, [](const QRect &r) { return r.top(); }, [](QRect &r, int v) { r.moveTop(v); }},
    {QStringLiteral("FormWidth"), 630, [](const QRect &r) { return r.width(); }, [](QRect &r, int v) { r.setWidth(v); }},
    {QStringLiteral("FormHeight"), 433, [](const QRect &r) { return r.height(); }, [](QRect &r, int v) { r.setHeight(v); }},
};

} // namespace

namespace {

int liveDialogs = 0;

// Binds a handler that the form runs itself (show, close, key preview) and
// guards as each case needs: the dialog outlives the handler, whatever the
// handler calls out to.
template<typename F>
auto kept(TFormSelectSample *dialog, F handler)
{
    return [dialog, handler = std::move(handler)](auto &&...arguments) {
        const PickerUse use(dialog, UseFrame::EventHandler);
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
    ++liveDialogs;
    createComponents();
    bindEvents();
    runCreateHandler([this] { FormCreate(); });
}

TFormSelectSample::~TFormSelectSample()
{
    ReleaseServices();
    PickerLifetime::forget(this);
    --liveDialogs;
}

int TFormSelectSample::liveCount()
{
    return liveDialogs;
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
    BaseInfo.create();
    Common.create();
    DataCtrl.create();
    Settings.create();
    FormScaling::scaleBy(this, FormScaling::percentForScreenWidth(FormScaling::primaryScreenWidth()), 100);
    suiForm1->setUIStyle(uiStyleFromNumber(BaseInfo.displayStyle()));
}

void TFormSelectSample::FormShow()
{
    for (const PlacementKey &placement : placementKeys) {
        // Qt's rectangle arithmetic overflows near the ends of the int range,
        // and no window system reaches past QWIDGETSIZE_MAX.
        const int value = std::clamp(textToInt(Common.iniInfo(placementSection, placement.key), placement.fallback),
                                     -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        QRect r = geometry();
        placement.apply(r, value);
        // The window's minimum size holds whatever was stored.
        r.setSize(r.size().expandedTo(minimumSize()));
        setGeometry(r);
    }
    LoadItems();
}

void TFormSelectSample::FormClose()
{
    const QRect r = geometry();
    for (const PlacementKey &placement : placementKeys)
        Common.setIniInfo(placementSection, placement.key, placement.read(r));
}

void TFormSelectSample::FormKeyDown(int key)
{
    if (key == Qt::Key_Escape)
        setModalResult(mrCancel);
}

void TFormSelectSample::btnSureClick()
{
    QStringList ticked;
    const int count = lstcbSampleDetail->count();
    for (int i = 0; i < count; ++i) {
        if (lstcbSampleDetail->checked(i))
            ticked.append(lstcbSampleDetail->item(i));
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
