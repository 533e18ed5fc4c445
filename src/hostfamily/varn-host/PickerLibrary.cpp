// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "PickerLibrary.h"

#include "HostFamilyError.h"

#include <varn/picker.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace varn::hostfamily {

// Wraps a shared library that is chosen by path at run time and forwards two calls to functions it
// exports. The constructor only stores the path; load() checks, loads and resolves, and has to
// succeed before showVarnImeWindow(), which calls through its pointer without a test. The private
// object holds the QLibrary and both pointers, so the public header needs neither QLibrary nor the
// function types.
class PickerLibrary::Private
{
public:
    QLibrary library;
    ShowVarnImeWindowFunction show = nullptr;
    FreeVarnImeWindowFunction free = nullptr;

    template<typename Function>
    Function resolve(const char *name)
    {
        // The cast cannot be checked: Function has to match the exported function's real
        // signature.
        auto function = reinterpret_cast<Function>(library.resolve(name));
        if (!function)
            throw HostFamilyError(QStringLiteral("The picker library \"%1\" does not export the function %2")
                                      .arg(library.fileName(), QLatin1String(name)));
        return function;
    }
};

PickerLibrary::PickerLibrary(const QString &path)
    : d(std::make_unique<Private>())
{
    d->library.setFileName(path);
}

PickerLibrary::~PickerLibrary() = default;

QString PickerLibrary::defaultPath()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/" VARN_HOST_PLUGIN_RELATIVE_DIR)
                           + QStringLiteral("/lib" VARN_PICKER_LIBRARY_BASENAME ".so"));
}

QString PickerLibrary::path() const
{
    return d->library.fileName();
}

void PickerLibrary::load()
{
    // Checked first because, for a missing file, the loader reports only the
    // last of the name variants it tried.
    if (!QFileInfo::exists(d->library.fileName()))
        throw HostFamilyError(
            QStringLiteral("Could not load the picker library \"%1\": the file does not exist").arg(d->library.fileName()));
    if (!d->library.load())
        throw HostFamilyError(
            QStringLiteral("Could not load the picker library \"%1\": %2").arg(d->library.fileName(), d->library.errorString()));
    // If the second lookup throws, show is already set and free is still null.
    d->show = d->resolve<ShowVarnImeWindowFunction>("ShowVarnImeWindow");
    d->free = d->resolve<FreeVarnImeWindowFunction>("FreeVarnImeWindow");
}

bool PickerLibrary::showVarnImeWindow(QObject *target, const QString &instIdText)
{
    return d->show(target, instIdText);
}

bool PickerLibrary::freeVarnImeWindow()
{
    // Before load() there is nothing to free, which counts as success.
    return d->free ? d->free() : true;
}

} // namespace varn::hostfamily
