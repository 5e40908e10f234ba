#include "db/Database.h"

#include <algorithm>

namespace db {

Error::Error(const QString &message, std::vector<long> codes)
    : std::runtime_error(message.toStdString())
    , m_message(message)
    , m_codes(std::move(codes))
{
}

bool Error::hasCode(long iscCode) const
{
    return std::find(m_codes.begin(), m_codes.end(), iscCode) != m_codes.end();
}

}
