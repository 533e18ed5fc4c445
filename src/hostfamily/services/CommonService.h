// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_HOSTFAMILY_COMMONSERVICE_H
#define VARN_HOSTFAMILY_COMMONSERVICE_H

#include <QObject>
#include <QVariant>

#include <memory>

namespace varn::hostfamily {

// Varn.Common: the host's settings store (the IniFile that Common/IniFile of
// the host settings names) and its way of telling the user something.
class CommonService : public QObject
{
    Q_OBJECT

public:
    explicit CommonService(QObject *parent = nullptr);
    ~CommonService() override;

    // The stored text; an invalid QVariant when it is not stored.
    Q_INVOKABLE QVariant IniInfo(const QString &section, const QString &key);
    // Stores the value in decimal.
    Q_INVOKABLE void setIniInfo(const QString &section, const QString &key, int value);
    // The message as a warning of the logging category
    // varn.hostfamily.prompt (on stderr unless the host installed a message
    // handler), so that it is seen where no one watches the screen; then,
    // where a user can answer one, a modal warning box titled
    // "提示" (objectName "varnPromptBox", one OK button) over the active
    // window, and the call returns when it is closed. Without a QApplication,
    // and on the offscreen and minimal platforms, where no one could close a
    // box, it returns at once.
    Q_INVOKABLE void Prompt(const QString &message);

private:
    class Private;
    std::unique_ptr<Private> d;
};

} // namespace varn::hostfamily

#endif
