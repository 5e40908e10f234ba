/*
 * Builds the layer's exception types. Each Error keeps Firebird's text, isc codes and SQLSTATE,
 * and passes the text to std::runtime_error so what() reports it too.
 */
#include "db/Database.h"

#include "text/StorableText.h"

#include <firebird/Interface.h>

#include <algorithm>

namespace db {

Error::Error(const QString &message, std::vector<long> codes, QString sqlState)
    : std::runtime_error(message.toStdString())
    , m_message(message)
    , m_codes(std::move(codes))
    , m_sqlState(std::move(sqlState))
{ }

TextRefused::TextRefused(QStringList characters, int parameter, QString field)
    : Error(cp1252::refusalMessage(field, characters, QStringLiteral("o banco de dados")))
    , m_characters(std::move(characters))
    , m_parameter(parameter)
    , m_field(std::move(field))
{ }

// Builds a new refusal, whose message now names the field, and carries over the statement text the
// original already held.
TextRefused TextRefused::named(const QString &field) const
{
    TextRefused named(m_characters, m_parameter, field);
    named.setStatement(statement());
    return named;
}

bool Error::hasCode(long iscCode) const
{
    return std::find(m_codes.begin(), m_codes.end(), iscCode) != m_codes.end();
}

bool ConnectionRefused::loginRefused() const
{
    return hasCode(isc_login) || hasCode(isc_login_error);
}

}
