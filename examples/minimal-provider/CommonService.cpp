// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "CommonService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>

#include <cstdio>
#include <stdexcept>

namespace example {

namespace {

// Keeps integer settings in one JSON file with no copy in memory: each read parses the file
// afresh, and each change reads it whole, alters one value and writes it all back. Both directions
// share this path and the same reader, so a file that does not parse makes either of them throw.
QString settingsPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1String("/varn/minimal-provider.json");
}

// The whole file; a file that is not there holds nothing.
QJsonObject readSettings()
{
    QFile file(settingsPath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    // An existing but empty file also ends here, since empty text is not valid JSON. For
    // setIniInfo the throw comes before anything is written, so a damaged file is not replaced.
    if (error.error != QJsonParseError::NoError)
        throw std::runtime_error("The settings file " + settingsPath().toStdString()
                                 + " is not JSON: " + error.errorString().toStdString());
    return document.object();
}

} // namespace

QVariant CommonService::IniInfo(const QString &section, const QString &key) const
{
    // A missing section turns into an empty object, so a missing section and a missing key both
    // end as undefined.
    const QJsonValue value = readSettings().value(section).toObject().value(key);
    return value.isUndefined() ? QVariant() : value.toVariant();
}

void CommonService::setIniInfo(const QString &section, const QString &key, int value)
{
    QJsonObject settings = readSettings();
    // This is a copy, so it has to be inserted again below. Setting b to 2 in {"s": {"a": 1}}
    // gives {"s": {"a": 1, "b": 2}}.
    QJsonObject values = settings.value(section).toObject();
    values.insert(key, value);
    settings.insert(section, values);

    // All or nothing: a failed write leaves the old file.
    QSaveFile file(settingsPath());
    // The directory must exist before open, which creates a temporary file there; only commit puts
    // it in place of the old one.
    if (!QDir().mkpath(QFileInfo(file.fileName()).path()) || !file.open(QIODevice::WriteOnly)
        || file.write(QJsonDocument(settings).toJson()) < 0 || !file.commit())
        throw std::runtime_error("Could not write " + settingsPath().toStdString() + ": " + file.errorString().toStdString());
}

void CommonService::Prompt(const QString &message)
{
    std::fprintf(stderr, "%s\n", qUtf8Printable(message));
}

} // namespace example
