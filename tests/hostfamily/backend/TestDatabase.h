// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_TESTS_TESTDATABASE_H
#define VARN_TESTS_TESTDATABASE_H

#include <QString>
#include <QStringList>

#include <memory>

namespace varn::hostfamily {
class HostSettings;
}
class TestPostgresServer;

// A host database of the tests, made afresh on one backend: "sqlite", a
// file in the given folder, or "postgresql", a database of that name on the
// test server. Failures throw HostFamilyError.
class TestDatabase
{
public:
    static QStringList backends();

    // Writes a host settings file under a name not used before in this
    // process, so that no file a service has read is ever rewritten under it.
    // Returns its path.
    static QString writeHostConfig(const QString &folder, const QByteArray &content);

    TestDatabase(const QString &backend, const QString &name, const QString &folder);
    // A database of that name on the primary of the server.
    TestDatabase(const TestPostgresServer &server, const QString &name, const QString &folder);
    ~TestDatabase();

    // The [Database] lines of a host settings file that names it.
    QByteArray settingsSection() const;
    varn::hostfamily::HostSettings settings() const;

    // Replaces whatever an earlier run left by an empty database, or by one
    // seeded with the sample tables.
    void createEmpty() const;
    void createSample() const;

private:
    class Private;
    std::unique_ptr<Private> d;
};

#endif
