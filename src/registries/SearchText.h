#pragma once

#include "db/Value.h"
#include "shell/funcoes.h"

#include <QString>
#include <optional>
#include <vector>

// Typed search texts turned into bound values: nothing the user types becomes SQL text.
namespace registries {

// A LIKE pattern that matches the text literally (the shell's routine, use with "ESCAPE '\'").
using ::likeLiteral;

// An integer code typed by the user: digits with an optional sign, blanks around allowed; nothing else.
std::optional<qint64> parseCode(const QString &text);

}
