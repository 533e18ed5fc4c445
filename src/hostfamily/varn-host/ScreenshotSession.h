// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_HOST_SCREENSHOTSESSION_H
#define VARN_HOST_SCREENSHOTSESSION_H

#include <QObject>

#include <memory>

namespace varn::hostfamily {

class HostWindow;

// Opens the picker from the host window, saves a picture of the screen once
// events have settled, closes every window it opened on top of the host and
// then reports the exit status. A modal pick is captured from inside its own
// event loop and ends as a cancel.
class ScreenshotSession : public QObject
{
    Q_OBJECT

public:
    ScreenshotSession(HostWindow *window, const QString &filePath, QObject *parent = nullptr);
    ~ScreenshotSession() override;

    void start();

Q_SIGNALS:
    void finished(int exitCode);

private:
    void capture();

    class Private;
    std::unique_ptr<Private> d;
};

} // namespace varn::hostfamily

#endif
