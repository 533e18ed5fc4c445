// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT
#ifndef VARN_TESTS_WALKHOST_H
#define VARN_TESTS_WALKHOST_H

#include "WalkInput.h"

#include "ErrorHandlerLog.h"
#include "TargetEdit.h"

#include <varn/picker.h>

#include <QLibrary>
#include <QStringList>

#include <functional>
#include <memory>

class QWidget;

namespace walk {

// The real side of the walk: a host that loads the plug-in by path with
// QLibrary, owns two text fields, calls the exported functions and makes
// the user's input on the picker with real mouse, key and input method
// events. It records what the walk compares with the model: each input with
// what the list said, the answers of nested calls, the provider's log and
// the application error handler's messages.
class WalkHost
{
public:
    explicit WalkHost(QString libraryPath);

    bool isLoaded() const { return m_library != nullptr; }
    bool isMapped() const;
    // False with the reason when the library cannot be loaded or unloaded.
    bool load(QString *error);
    bool unload(QString *error);

    TargetEdit &field() { return m_field; }
    bool show(const QString &instIdText);
    // A modal show whose run calls during() once it is up.
    bool pick(const QString &instIdText, const std::function<void()> &during);
    bool free();

    // Makes the input on the picker on screen and records it.
    void apply(const Input &input);
    void performNested(const NestedCall &call);
    bool inNestedCall() const { return m_nesting > 0; }

    // What the operation under way has recorded so far; begin() forgets it.
    void begin();
    QList<RecordedInput> inputs() const { return m_inputs; }
    QList<std::pair<bool, QString>> nestedOutcomes() const { return m_nested; }
    QStringList providerLog() const;
    QStringList errors() const;

    static QWidget *picker();

private:
    QString m_path;
    std::unique_ptr<QLibrary> m_library;
    ShowVarnImeWindowFunction m_show = nullptr;
    FreeVarnImeWindowFunction m_free = nullptr;
    TargetEdit m_field;
    ErrorHandlerLog m_errors;
    QList<RecordedInput> m_inputs;
    QList<std::pair<bool, QString>> m_nested;
    int m_nesting = 0;
    qsizetype m_logStart = 0;
};

} // namespace walk

#endif
