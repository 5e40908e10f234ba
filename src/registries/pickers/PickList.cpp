/*
 * Holds a picker's rows and filters them in place. search() combines the restriction with either a
 * code prefix or description words into one predicate and installs it as the dataset's filter.
 */
#include "registries/pickers/PickList.h"

namespace registries {

PickList::PickList(QString codeField, QString descriptionField)
    : m_codeField(std::move(codeField))
    , m_descriptionField(std::move(descriptionField))
{ }

void PickList::setRestriction(std::function<bool(const dataset::RowRef &)> restriction)
{
    m_restriction = std::move(restriction);
    // The filter is rebuilt at once with an empty search, so setting a restriction drops any
    // prefix or words searched before.
    search({}, {});
}

void PickList::search(const QString &codePrefix, const QString &words)
{
    if (!m_rows.isActive())
        return;
    // The restriction and field name are copied into the lambda. A later setRestriction changes
    // nothing until search runs again.
    auto restriction = m_restriction;
    // A prefix takes precedence: with "12" and "agua" typed, only codes beginning "12" are kept
    // and the words are ignored. The prefix match is case-sensitive.
    if (!codePrefix.isEmpty()) {
        const QString field = m_codeField;
        m_rows.setFilter([restriction, field, codePrefix](const dataset::RowRef &row) {
            return (!restriction || restriction(row)) && row.text(field).startsWith(codePrefix);
        });
    } else if (!words.isEmpty()) {
        const QString field = m_descriptionField;
        m_rows.setFilter([restriction, field, words](const dataset::RowRef &row) {
            return (!restriction || restriction(row)) && row.text(field).contains(words, Qt::CaseInsensitive);
        });
    } else {
        m_rows.setFilter(restriction);
    }
    m_rows.first();
}

}
