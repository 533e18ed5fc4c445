// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "HostWindow.h"

#include "ExamTextEdit.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace varn::hostfamily {

// Shows the order form and hands its text field to the function given at construction. The combo
// box holds the display mode and copies it into the field, where the picker reads it as a
// property. pick() then passes on the field with the id text and shows the answer in the status
// label.
class HostWindow::Private
{
public:
    // Must hold a callable: pick() calls it untested, and an empty std::function throws.
    PickFunction pick;
    // The widgets belong to the window through Qt's parent link; these pointers do not own them.
    QLineEdit *instIdEdit = nullptr;
    QComboBox *showModeCombo = nullptr;
    ExamTextEdit *examTextEdit = nullptr;
    QLabel *statusLabel = nullptr;
};

HostWindow::HostWindow(PickFunction pick, QWidget *parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    d->pick = std::move(pick);
    setWindowTitle(QStringLiteral("Varn 检验检查工作站 — 参考宿主"));
    setObjectName(QStringLiteral("hostWindow"));

    d->instIdEdit = new QLineEdit(QStringLiteral("1"), this);
    d->instIdEdit->setObjectName(QStringLiteral("instIdEdit"));

    d->showModeCombo = new QComboBox(this);
    d->showModeCombo->setObjectName(QStringLiteral("showModeCombo"));
    // The order matters, as an item's index is taken as its mode.
    d->showModeCombo->addItems({QStringLiteral("0 非模态"), QStringLiteral("1 模态选择"), QStringLiteral("2 不显示")});

    d->examTextEdit = new ExamTextEdit(this);
    d->examTextEdit->setObjectName(QStringLiteral("examTextEdit"));
    d->examTextEdit->setMinimumWidth(420);
    // Connected after addItems(), which makes index 0 current in an empty combo box and would
    // otherwise overwrite the field's initial mode.
    connect(d->showModeCombo, &QComboBox::currentIndexChanged, d->examTextEdit,
            [this](int index) { d->examTextEdit->setShowMode(quint8(index)); });
    // Brings the combo box to the field's own default, 1.
    d->showModeCombo->setCurrentIndex(d->examTextEdit->showMode());

    auto *pickButton = new QPushButton(QStringLiteral("选择检查项目…"), this);
    pickButton->setObjectName(QStringLiteral("pickButton"));
    connect(pickButton, &QPushButton::clicked, this, &HostWindow::pick);

    d->statusLabel = new QLabel(this);
    d->statusLabel->setObjectName(QStringLiteral("statusLabel"));

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("仪器编号:"), d->instIdEdit);
    form->addRow(QStringLiteral("显示方式:"), d->showModeCombo);
    form->addRow(QStringLiteral("检查项目:"), d->examTextEdit);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(pickButton, 0, Qt::AlignRight);
    layout->addWidget(d->statusLabel);
}

// Defined here, where Private is complete, as unique_ptr needs in order to delete it.
HostWindow::~HostWindow() = default;

void HostWindow::setInstIdText(const QString &text)
{
    d->instIdEdit->setText(text);
}

void HostWindow::setShowMode(int mode)
{
    // The field follows through the index signal.
    d->showModeCombo->setCurrentIndex(mode);
}

void HostWindow::setExamText(const QString &text)
{
    d->examTextEdit->setText(text);
}

void HostWindow::pick()
{
    const bool result = d->pick(d->examTextEdit, d->instIdEdit->text());
    d->statusLabel->setText(QStringLiteral("ShowVarnImeWindow: %1").arg(result ? QStringLiteral("true") : QStringLiteral("false")));
}

void HostWindow::closeEvent(QCloseEvent *event)
{
    // The window is hidden after this handler returns, so slots called directly by closed() still
    // find it shown.
    QWidget::closeEvent(event);
    Q_EMIT closed();
}

} // namespace varn::hostfamily
