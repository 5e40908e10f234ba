/*
 * Groups a page's non-blank texts into lines by top, then orders each line by left and then right
 * edge.
 */
#include "report/output/TextLines.h"

#include <algorithm>
#include <utility>

namespace report {

std::vector<std::vector<const TextItem *>> textLines(const Page &page)
{
    constexpr double sameLineMm = 1.0;
    std::vector<const TextItem *> texts;
    for (const Item &item : page.items)
        if (const auto *t = std::get_if<TextItem>(&item); t && !t->text.trimmed().isEmpty())
            texts.push_back(t);
    // Stable, so texts with equal tops keep their page order.
    std::stable_sort(texts.begin(), texts.end(),
                     [](const TextItem *a, const TextItem *b) { return a->rect.top() < b->rect.top(); });
    std::vector<std::vector<const TextItem *>> lines;
    double lineTop = 0;
    for (const TextItem *t : texts) {
        // Measured from the line's first top, not the previous text's, so small steps cannot chain
        // downward: tops 10.0, 10.6 and 11.2 give two lines.
        if (lines.empty() || t->rect.top() >= lineTop + sameLineMm) {
            lines.emplace_back();
            lineTop = t->rect.top();
        }
        lines.back().push_back(t);
    }
    for (auto &line : lines)
        std::stable_sort(line.begin(), line.end(), [](const TextItem *a, const TextItem *b) {
            return std::pair(a->rect.left(), a->rect.right()) < std::pair(b->rect.left(), b->rect.right());
        });
    return lines;
}

}
