#include "ini/IniFile.h"

#include "text/Cp1252.h"
#include "text/StorableText.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <algorithm>
#include <optional>
#include <stdexcept>
#include <vector>

namespace {

// The product writes its settings in Windows-1252; an office that edits them on Linux may save UTF-8.
// A file with letters beyond ASCII that is valid UTF-8 is read and written as UTF-8 (no Windows-1252
// text with accents is), any other in Windows-1252.
struct Encoding {
    bool utf8 = false;
    qsizetype bom = 0;   // a UTF-8 file's byte order mark, kept, never part of the first line

    QString decode(QByteArrayView bytes) const { return utf8 ? QString::fromUtf8(bytes) : cp1252::decode(bytes); }
    QByteArray encode(const QString &text) const { return utf8 ? text.toUtf8() : cp1252::encode(text); }
};

Encoding encodingOf(const QByteArray &bytes)
{
    static const QByteArray bom("\xEF\xBB\xBF");
    const bool marked = bytes.startsWith(bom);
    const bool beyondAscii = std::any_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) >= 0x80; });
    if (!beyondAscii)
        return {};
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    [[maybe_unused]] const QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return {};
    return {true, marked ? bom.size() : 0};
}

// One line of the file as byte offsets: [begin, contentEnd) is the text, [contentEnd, end) its line end.
struct Line {
    qsizetype begin;
    qsizetype contentEnd;
    qsizetype end;
};

std::vector<Line> splitLines(const QByteArray &bytes, const Encoding &encoding)
{
    std::vector<Line> lines;
    qsizetype pos = encoding.bom;
    while (pos < bytes.size()) {
        qsizetype nl = bytes.indexOf('\n', pos);
        qsizetype end = nl < 0 ? bytes.size() : nl + 1;
        qsizetype contentEnd = nl < 0 ? bytes.size() : nl;
        if (contentEnd > pos && bytes[contentEnd - 1] == '\r')
            --contentEnd;
        lines.push_back({pos, contentEnd, end});
        pos = end;
    }
    return lines;
}

// The file's bytes as read, split into lines.
struct Contents {
    QByteArray bytes;
    Encoding encoding;
    std::vector<Line> lines;

    explicit Contents(QByteArray b)
        : bytes(std::move(b))
        , encoding(encodingOf(bytes))
        , lines(splitLines(bytes, encoding))
    { }
    QString text(size_t line) const
    {
        const Line &l = lines[line];
        return encoding.decode(QByteArrayView(bytes).sliced(l.begin, l.contentEnd - l.begin));
    }
};

// The name of a "[section]" line, or nothing when the line is not a section header.
std::optional<QString> sectionName(const QString &text)
{
    const QString t = text.trimmed();
    if (!t.startsWith(u'['))
        return std::nullopt;
    const qsizetype close = t.indexOf(u']');
    if (close < 0)
        return std::nullopt;
    return t.mid(1, close - 1).trimmed();
}

bool isComment(const QString &text)
{
    const QString t = text.trimmed();
    return t.startsWith(u';') || t.startsWith(u'#');
}

struct KeyLine {
    QString key;
    QString value;
};

std::optional<KeyLine> keyLine(const QString &text)
{
    if (isComment(text))
        return std::nullopt;
    const qsizetype eq = text.indexOf(u'=');
    if (eq < 0)
        return std::nullopt;
    return KeyLine{text.left(eq).trimmed(), text.mid(eq + 1).trimmed()};
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// Where a section's lines lie: its header line and the line after its last line.
struct SectionSpan {
    size_t header;
    size_t end;
};

std::optional<SectionSpan> findSection(const Contents &file, const QString &section)
{
    for (size_t i = 0; i < file.lines.size(); ++i) {
        auto name = sectionName(file.text(i));
        if (!name || !sameName(*name, section))
            continue;
        size_t end = i + 1;
        while (end < file.lines.size() && !sectionName(file.text(end)))
            ++end;
        return SectionSpan{i, end};
    }
    return std::nullopt;
}

// The file's bytes with the key set: its line replaced, or the key added to its section, or both added at the
// end. What is added is in the file's own encoding.
QByteArray withValue(const Contents &file, const QString &section, const QString &key, const QString &value)
{
    QByteArray bytes = file.bytes;
    const auto &lines = file.lines;
    const Encoding &encoding = file.encoding;
    // New lines take the file's own line end; a new file gets the Windows one, as the product writes it.
    const QByteArray eol = (bytes.contains("\r\n") || !bytes.contains('\n')) ? QByteArray("\r\n") : QByteArray("\n");
    const QByteArray entry = encoding.encode(key) + '=' + encoding.encode(value) + eol;

    auto span = findSection(file, section);
    if (!span) {
        if (!bytes.isEmpty() && !bytes.endsWith('\n'))
            bytes += eol;
        return bytes + '[' + encoding.encode(section) + ']' + eol + entry;
    }

    size_t lastFilled = span->header;
    for (size_t i = span->header + 1; i < span->end; ++i) {
        const QString text = file.text(i);
        auto kv = keyLine(text);
        if (kv && sameName(kv->key, key)) {
            // Keep the key as the file spells it and whatever stood before it on the line.
            // '=' is one and the same byte in both encodings.
            const QByteArray head = bytes.mid(lines[i].begin, bytes.indexOf('=', lines[i].begin) + 1 - lines[i].begin);
            return bytes.replace(lines[i].begin, lines[i].contentEnd - lines[i].begin, head + encoding.encode(value));
        }
        if (!text.trimmed().isEmpty())
            lastFilled = i;
    }
    const Line &last = lines[lastFilled];
    if (last.contentEnd == last.end)   // the file's last line had no line end
        return bytes.insert(last.end, eol + entry);
    return bytes.insert(last.end, entry);
}

}

IniFile::IniFile(QString path) : m_path(std::move(path)) { }

QString IniFile::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    const Contents file(readAll(m_path));
    auto span = findSection(file, section);
    if (!span)
        return defaultValue;
    for (size_t i = span->header + 1; i < span->end; ++i) {
        auto kv = keyLine(file.text(i));
        if (kv && sameName(kv->key, key))
            return kv->value;
    }
    return defaultValue;
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    if (QStringList refused = cp1252::unstorableCharacters(value, cp1252::LineBreaks::Refused); !refused.isEmpty())
        throw ini::TextRefused(key, std::move(refused));
    const QByteArray bytes = withValue(Contents(readAll(m_path)), section, key, value);
    QSaveFile out(m_path);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        throw std::runtime_error(("cannot write " + m_path).toStdString());
}

namespace ini {

TextRefused::TextRefused(QString key, QStringList characters, QString field)
    : std::runtime_error(
        cp1252::refusalMessage(field.isEmpty() ? key : field, characters, QStringLiteral("o arquivo de configuração"))
            .toStdString())
    , m_key(std::move(key))
    , m_characters(std::move(characters))
    , m_message(QString::fromStdString(what()))
{ }

QString findFile(const QString &folder, const QString &fileName)
{
    const QDir dir(folder);
    if (dir.exists(fileName))
        return dir.filePath(fileName);
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &entry : entries)
        if (entry.compare(fileName, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return dir.filePath(fileName);
}

}
