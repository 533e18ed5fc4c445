// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef COM_TOLVANE_EXAM_SELECTSAMPLE_H
#define COM_TOLVANE_EXAM_SELECTSAMPLE_H

#include "TForm.h"
#include "host/BaseInfoService.h"
#include "host/CommonService.h"
#include "host/DataCtrlService.h"
#include "host/HostService.h"

#include <QString>

class TVarnCheckListBox20;

namespace varn::platform {
class TClientDataSet;
class TsuiButton;
class TsuiForm;
}

// The picker window "选择检查项目": a skinned frame with a four-column check
// list of examination items and OK and Cancel buttons. Creating it creates
// the four host services, scales it to the screen and takes the host's
// visual style; every show restores its placement from the host's settings
// store and loads the items of InstId; every close saves the placement.
class TFormSelectSample : public varn::platform::TForm
{
    Q_OBJECT
    Q_PROPERTY(int InstId READ instId WRITE setInstId)
    Q_PROPERTY(QString InitialText READ initialText WRITE setInitialText)
    Q_PROPERTY(QString SelectedText READ selectedText)

public:
    TFormSelectSample();
    // Releases the services first, in their order.
    ~TFormSelectSample() override;

    int instId() const { return InstId; }
    void setInstId(int instId) { InstId = instId; }
    QString initialText() const { return InitialText; }
    void setInitialText(const QString &text) { InitialText = text; }
    QString selectedText() const { return SelectedText; }

    // Shows a message through the host's Common service.
    void prompt(const QString &message) const;
    // Empties BaseInfo, Common, DataCtrl and Settings, in that order.
    void ReleaseServices();

    // Fills the list with the items of InstId, ticking those InitialText names.
    void LoadItems();
    // Composes SelectedText from the ticked items.
    void btnSureClick();

private:
    void createComponents();
    // The minimum height for the layout as scaled: the title bar, three rows
    // of the list and both buttons, none over another.
    void keepListAndButtonsInView();
    void bindEvents();

    void FormCreate();
    void FormShow();
    void FormClose();
    void FormKeyDown(int key);
    void suiButton2Click();
    void lstcbSampleDetailMouseDown(Qt::MouseButton button, QPoint pos);
    void lstcbSampleDetailKeyPress(QChar key);
    void lstcbSampleDetailKeyDown(int key);
    void lstcbSampleDetailClickCheck(int index);

    void tickItemsNamedIn(const QString &selection);
    void revealFirstTicked();
    void toggle(int index);
    bool InCheckZone(QPoint pos, int index) const;

    // Declaration order is creation order.
    varn::platform::TsuiForm *suiForm1 = nullptr;
    varn::platform::TsuiButton *btnSure = nullptr;
    varn::platform::TsuiButton *suiButton2 = nullptr;
    TVarnCheckListBox20 *lstcbSampleDetail = nullptr;
    varn::platform::TClientDataSet *cdsSample = nullptr;
    varn::picker::BaseInfoService BaseInfo;
    varn::picker::CommonService Common;
    varn::picker::DataCtrlService DataCtrl;
    varn::picker::HostService Settings{varn::ProgId::Settings};
    qint32 InstId = 0;
    QString SelectedText;
    QString InitialText;
    // The factor the dialog was scaled by, which the placement's defaults follow.
    int ScalePercent = 100;
    // Where a compositor that places windows itself leaves the stored place.
    QPoint PositionAtShow;
};

#endif
