// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef COMMONSERVICE_H
#define COMMONSERVICE_H

#include <QObject>
#include <QVariant>

namespace example {

// Varn.Common: settings in a JSON file, { "section": { "key": value } }, at
// $XDG_CONFIG_HOME/varn/minimal-provider.json; messages on stderr.
class CommonService : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // The stored value, or an invalid QVariant for a key that is not stored:
    // the picker then uses its default.
    Q_INVOKABLE QVariant IniInfo(const QString &section, const QString &key) const;
    // Throws std::runtime_error when the file cannot be written: the picker
    // reports the message.
    Q_INVOKABLE void setIniInfo(const QString &section, const QString &key, int value);
    // May block and may run an event loop (a message box would); this one
    // does neither.
    Q_INVOKABLE void Prompt(const QString &message);
};

} // namespace example

#endif
