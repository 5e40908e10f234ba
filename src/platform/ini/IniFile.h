#pragma once

#include <QString>
#include <QStringList>
#include <stdexcept>

// An ini file shared with the accounting product, read and written in place.
// Section and key names match without regard to case; values come back as written (only the blanks
// around them are dropped). The file is read anew at every call, so a change made by another program
// is seen at once. The product writes Windows-1252; a file whose letters beyond ASCII are valid UTF-8
// (saved by an editor on Linux) is read as UTF-8. A write touches only its own line, in the file's own
// encoding; every other byte (comments, order, line ends, the other lines' text) stays as it was. A
// missing file reads as empty.
class IniFile {
public:
    explicit IniFile(QString path);

    const QString &path() const { return m_path; }

    QString readString(const QString &section, const QString &key, const QString &defaultValue = {}) const;
    // Replaces the key's line, or adds the key at the end of its section, or the section at the end of the file.
    // Throws std::runtime_error when the file cannot be written, and ini::TextRefused, writing nothing, when the
    // value holds characters the file cannot (the database's rule, and no line breaks: a value is one line).
    void writeString(const QString &section, const QString &key, const QString &value);

private:
    QString m_path;
};

namespace ini {

// A value refused by writeString: which key and which characters; the caller that knows the field names it.
class TextRefused : public std::runtime_error {
public:
    TextRefused(QString key, QStringList characters, QString field = {});
    const QString &key() const { return m_key; }
    const QStringList &characters() const { return m_characters; }
    // The user's message, naming the field (the key until a field is given).
    const QString &message() const { return m_message; }
    TextRefused named(const QString &field) const { return TextRefused(m_key, m_characters, field); }

private:
    QString m_key;
    QStringList m_characters;
    QString m_message;
};

// The path of the file named fileName in folder, matching the name without regard to case
// (the product's files were named on Windows). When no file matches, folder + "/" + fileName.
QString findFile(const QString &folder, const QString &fileName);

}
