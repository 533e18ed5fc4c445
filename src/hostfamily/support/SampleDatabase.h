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
    // Seeds the sample database on a host's first start: only where the
    // settings name no database (HostSettings::usesSampleDatabase()), the
    // driver is SQLite and the file does not exist yet, as seed() does. A
    // database the settings name is never made up, however it is spelt.
    // Returns whether it seeded.
    static bool seedIfMissing(const HostSettings &settings);

    // Seeds the database the settings name, whatever its driver; for a
    // server the database must exist. An SQLite file that does not exist yet
    // is made with its folder, and removed again when seeding fails. A
    // database that has both sample tables already is left as it is, and
    // seed() returns false; otherwise it seeds and returns true. Failures
    // throw HostFamilyError naming the database.
    static bool seed(const HostSettings &settings);

    // Creates the tables and fills them, all in one transaction. A failing
    // statement rolls everything back and throws HostFamilyError naming the
    // database.
    static void seed(QSqlDatabase &db);
};

} // namespace varn::hostfamily

#endif
