/*
 * Text lookups over a laid-out page: a page's text items in drawing order, its first exact match,
 * and the first page holding one; line and box items are skipped.
 */
#include "report/PageModel.h"

namespace report {

QStringList Page::texts() const
{
    QStringList out;
    for (const Item &item : items)
        if (const auto *t = std::get_if<TextItem>(&item))
            out.append(t->text);
    return out;
}

const TextItem *Page::find(const QString &text) const
{
    for (const Item &item : items)
        if (const auto *t = std::get_if<TextItem>(&item); t && t->text == text)
            return t;
    return nullptr;
}

bool Page::contains(const QString &text) const
{
    return find(text) != nullptr;
}

int Document::pageOf(const QString &text) const
{
    // Pages are scanned from the first, so a text repeated on every page, such as a page header,
    // reports page 0.
    for (int i = 0; i < pageCount(); ++i)
        if (pages[i].contains(text))
            return i;
    return -1;
}

}
