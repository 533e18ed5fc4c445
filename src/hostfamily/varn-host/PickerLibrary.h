// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_HOST_PICKERLIBRARY_H
#define VARN_HOST_PICKERLIBRARY_H

#include <QString>

#include <memory>

class QObject;

namespace varn::hostfamily {

// The picker plug-in library, loaded by path at run time, and its two
// exported functions.
class PickerLibrary
{
public:
    explicit PickerLibrary(const QString &path);
    // The library is never unloaded: the picker's windows and their code
    // must outlive every caller.
    ~PickerLibrary();

    // libcom_Tolvane_Exam.so in the library folder of the installation the
    // executable belongs to.
    static QString defaultPath();

    QString path() const;

    // Loads the library and resolves both functions; failure throws
    // HostFamilyError naming the path and the loader's reason.
    void load();

    bool showVarnImeWindow(QObject *target, const QString &instIdText);
    bool freeVarnImeWindow();

private:
    class Private;
    std::unique_ptr<Private> d;
};

} // namespace varn::hostfamily

#endif
