#ifndef VARN_TESTS_PICKERFIXTURE_H
#define VARN_TESTS_PICKERFIXTURE_H

#include "EntryPoints.h"
#include "RecordingControl.h"

#include <QLineEdit>
#include <QPoint>
#include <QRect>
#include <QStringList>

#include <functional>

// A host's text control: a line edit that carries a display mode.
class TargetEdit : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(quint8 ShowMode READ showMode WRITE setShowMode)
public:
    explicit TargetEdit(quint8 mode = 1, const QString &text = {})
        : m_mode(mode)
    {
        setText(text);
    }
    quint8 showMode() const { return m_mode; }
    void setShowMode(quint8 mode) { m_mode = mode; }

private:
    quint8 m_mode;
};

// The picker's check list, reached only through its reflected members as
// any outside program reaches it.
class ListProbe
{
public:
    explicit ListProbe(QWidget *list);
    QWidget *widget() const { return m_list; }
    int count() const;
    QString item(int index) const;
    bool checked(int index) const;
    void setChecked(int index, bool checked) const;
    int itemIndex() const;
    void setItemIndex(int index) const;
    QRect itemRect(int index) const;
    int itemAtPos(QPoint pos) const;
    int checkWidth() const;
    QStringList items() const;
    QStringList checkedItems() const;

private:
    QWidget *m_list;
};

// A picker test: every test starts with no picker and a reset recorder,
// and ends with no window and no service left behind.
class PickerTestCase : public QObject
{
    Q_OBJECT
protected Q_SLOTS:
    void init();
    void cleanup();
};

namespace Picker {

// The recording provider that serves the plug-in's services in this process.
RecordingControl *recorder();

// A data packet with the fields ExamName and OrderNo and one row per name.
QByteArray packetOf(const QStringList &names);

// The picker window, or nullptr when none exists.
QWidget *window();
ListProbe list();
QWidget *button(const char *objectName);
QVariant dialogProperty(const char *name);

// Calls ShowVarnImeWindow for a modal pick and runs during() once the
// dialog is up inside its run. A run that during() does not end is
// cancelled after a few seconds, and the test fails.
bool pick(TargetEdit *target, const QString &instIdText, const std::function<void()> &during);

// Failure texts as the user sees them.
QString failureText(const QString &message);

// Destroys any picker and resets the recorder: every test starts afresh.
void resetAll();

}

#endif
