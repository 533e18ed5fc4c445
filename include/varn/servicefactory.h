// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

/// \file
/// The interface a Varn host service provider implements.
///
/// A provider is a Qt plug-in (a MODULE library) that lists the programmatic
/// identifiers it serves in its metadata:
///
/// \code
/// class MyProvider : public QObject, public VarnServiceFactory
/// {
///     Q_OBJECT
///     Q_PLUGIN_METADATA(IID VarnServiceFactory_iid FILE "myprovider.json")
///     Q_INTERFACES(VarnServiceFactory)
/// public:
///     QObject *createService(const QString &progId) override;
/// };
/// \endcode
///
/// with myprovider.json holding `{ "ProgIds": ["Varn.Common", ...] }`.
/// Members of a service are Q_INVOKABLE and called late-bound by name; a member
/// reports its own failure by throwing an exception derived from std::exception.
///
/// What the picker asks of the services (varn/servicemembers.h names them):
/// - `Varn.BaseInfo` `DisplayStyle()`: an integer, the visual style.
/// - `Varn.Common` `IniInfo(section, key)`: the stored value, as text; for a key
///   that is not stored an invalid QVariant (or an empty string), and the
///   picker then takes the key's default. `setIniInfo(section, key, value)`
///   stores it. `Prompt(message)` tells the user; it may block and may run an
///   event loop (a modal message box), and the picker waits for it.
/// - `Varn.DataCtrl` `OpenSQL(sql)`: a data packet (varn/datapacketwriter.h writes
///   one) whose field `ExamName` the picker lists, each cell read as text.
/// - `Varn.Settings`: nothing is called; any QObject serves.
///
/// A failure of the creation of `Varn.Settings` or of `DisplayStyle` goes to the
/// picker's error handler (a qCritical line "com_Tolvane_Exam: ...") and the
/// pick goes on, answering true; other failures of a pick are told to the user
/// through `Prompt`, and ShowVarnImeWindow() answers false. The whole contract:
/// docs/contracts.md in the sources.
#ifndef VARN_SERVICEFACTORY_H
#define VARN_SERVICEFACTORY_H

#include <varn/version.h>

#include <QtPlugin>

class QObject;
class QString;

/// What a service provider's plug-in instance implements: the services it
/// serves, made on request.
class VarnServiceFactory
{
public:
    virtual ~VarnServiceFactory() = default;
    /// A new service for \a progId, owned by the caller; nullptr when this
    /// provider does not serve it.
    virtual QObject *createService(const QString &progId) = 0;
};

/// The interface id, "org.varn.ServiceFactory/1.0" for every 1.x release: the
/// id changes with the major version only, so that a provider built for
/// another major version is never loaded. moc reads it too: its preprocessor
/// joins the literals.
#define VarnServiceFactory_iid "org.varn.ServiceFactory/" VARN_VERSION_MAJOR_STRING ".0"
Q_DECLARE_INTERFACE(VarnServiceFactory, VarnServiceFactory_iid)

#endif
