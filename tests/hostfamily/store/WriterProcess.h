// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_TESTS_WRITERPROCESS_H
#define VARN_TESTS_WRITERPROCESS_H

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace varn::hostfamily {

// One varn_test_storewriter process: a host writing settings through the
// built provider into the file its configuration names. Its output is read
// line by line as it comes.
class WriterProcess
{
public:
    // The writer's arguments: section, key prefix, writes, keys.
    WriterProcess(const QString &configPath, const QStringList &arguments);
    ~WriterProcess(); // kills a writer that still runs

    // Run as root, the writer gives up the capabilities that pass over file
    // permissions, so that it meets them as any user does.
    void setBoundByPermissions();

    // Starts the writer and waits until its service is ready; false when it
    // could not, with the reason in log().
    bool start();
    // Lets a ready writer begin writing.
    void go();
    // Reads output until count writes are confirmed; false when the writer
    // ended or stalled before.
    bool waitForConfirmed(int count);
    // Waits for the end; true when the writer ended by itself with code 0.
    bool waitForFinished();
    // SIGKILL, then everything it printed before it died.
    void kill();

    // The values of the confirmed writes, in order.
    QList<int> confirmed() const;
    // The message of the failed write, empty when none failed.
    QString failure() const;
    // What went wrong with the process itself, for a test's failure message.
    QString log() const;

private:
    class Private;
    std::unique_ptr<Private> d;
};

} // namespace varn::hostfamily

#endif
