#ifndef VARN_HOSTFAMILY_INIFILE_H
#define VARN_HOSTFAMILY_INIFILE_H

#include <QString>

#include <memory>

namespace varn::hostfamily {

// An INI settings store that keeps its names readable, Chinese ones included:
// the file is UTF-8 text of [section] lines and key=value lines, with
// comment lines starting with ';' or '#'.
//
// A name or value that would not survive as plain text (blanks at either end,
// a leading '"', or any of = ; # [ ] and line breaks) is written in double
// quotes, with \\, \", \n and \r as the only escapes. Plain text is taken as it
// stands, blanks around it trimmed; there are no comments after a value.
class IniFile
{
public:
    explicit IniFile(const QString &path);
    ~IniFile();

    QString path() const;

    // The stored value, or a null QString when the file, the section or the
    // key is absent. An unreadable file throws Exception.
    QString read(const QString &section, const QString &key) const;

    // Stores the value, keeping every other line of the file as it was.
    // The file is replaced atomically; its folder is created when missing.
    // Failure throws Exception naming the file and the system's reason.
    void write(const QString &section, const QString &key, const QString &value);

private:
    class Private;
    std::unique_ptr<Private> d;
};

} // namespace varn::hostfamily

#endif
