// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_HOSTFAMILY_SAMPLEDATABASE_H
#define VARN_HOSTFAMILY_SAMPLEDATABASE_H

class QSqlDatabase;

namespace varn::hostfamily {

class HostSettings;

// The sample examination database of the reference host family: the tables
// Lis_InstOrder and Ris_OrderToItem with items of several laboratory and
// radiology instruments, from SQL scripts built into the library. The same
// scripts serve SQLite and PostgreSQL.
class SampleDatabase
{
public:
    // For an SQLite database whose file does not exist yet: seeds it as
    // seed() does. Returns whether it seeded; other drivers and existing
    // files are left alone.
    static bool seedIfMissing(const HostSettings &settings);

    // Seeds the database the settings name, whatever its driver; for a
    // server the database must exist and must not hold the tables yet. An
    // SQLite file that does not exist yet is made with its folder, and
    // removed again when seeding fails. Failures throw HostFamilyError
    // naming the database.
    static void seed(const HostSettings &settings);

    // Creates the tables and fills them, all in one transaction. A failing
    // statement rolls everything back and throws HostFamilyError naming the
    // database.
    static void seed(QSqlDatabase &db);
};

} // namespace varn::hostfamily

#endif
