#pragma once

#include <QFont>
#include <QString>

namespace report {

// The one family of every report: DejaVu Sans (Debian fonts-dejavu-core), so layout and PDFs come out
// the same on every machine.
inline const QString &defaultFamily()
{
    static const QString family = QStringLiteral("DejaVu Sans");
    return family;
}

struct Font {
    double pointSize = 8;
    bool bold = false;
    bool italic = false;
    QString family = defaultFamily();

    QFont toQFont() const;   // in points; the painter's device gives the size in dots
    friend bool operator==(const Font &, const Font &) = default;
};

enum class Align { Left, Center, Right };

}
