#pragma once

#include <QString>

// An ini file shared with the accounting product, read and written in place.
// Section and key names match without regard to case; values come back as written (only the blanks
// around them are dropped). The file is read anew at every call, so a change made by another program
// is seen at once. A write touches only its own line; every other byte (comments, order, line ends,
// Windows-1252 text) stays as it was. A missing file reads as empty.
class IniFile {
public:
    explicit IniFile(QString path);

    const QString &path() const { return m_path; }

    QString readString(const QString &section, const QString &key, const QString &defaultValue = {}) const;
    // Replaces the key's line, or adds the key at the end of its section, or the section at the end of the file.
    // Throws std::runtime_error when the file cannot be written.
    void writeString(const QString &section, const QString &key, const QString &value);

private:
    QString m_path;
};

namespace ini {

// The path of the file named fileName in folder, matching the name without regard to case
// (the product's files were named on Windows). When no file matches, folder + "/" + fileName.
QString findFile(const QString &folder, const QString &fileName);

}
