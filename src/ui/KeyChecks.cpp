#include "KeyChecks.h"

#include "db/Text.h"

#include <algorithm>

namespace ui {

namespace {

bool below(const QString &a, const QString &b) { return db::compareText(a, b) < 0; }

}  // namespace

QStringList::const_iterator KeyChecks::lowerBound(const QString &text) const
{
    return std::lower_bound(m_texts.cbegin(), m_texts.cend(), text, below);
}

bool KeyChecks::contains(const QString &text) const
{
    const auto at = lowerBound(text);
    return at != m_texts.cend() && db::compareText(*at, text) == 0;
}

void KeyChecks::set(const QString &text, bool checked)
{
    const auto at = lowerBound(text);
    const qsizetype i = at - m_texts.cbegin();
    const bool held = at != m_texts.cend() && db::compareText(*at, text) == 0;
    if (checked && !held)
        m_texts.insert(i, text);
    else if (!checked && held)
        m_texts.removeAt(i);
}

void KeyChecks::checkAll(RowSource &source)
{
    while (source.canFetchMore() && source.fetchMore() > 0) {
    }
    QStringList all;
    all.reserve(source.rowCount());
    // Read in order, each page of a paged source once; a page that another instance
    // changed is counted again as it is read, and the rows go on from there.
    for (int row = 0; row < source.rowCount(); ++row)
        all << source.text(row);
    if (!std::is_sorted(all.cbegin(), all.cend(), below))
        std::sort(all.begin(), all.end(), below);
    all.erase(std::unique(all.begin(), all.end(),
                          [](const QString &a, const QString &b) { return db::compareText(a, b) == 0; }),
              all.end());
    m_texts = std::move(all);
}

void KeyChecks::keepHeldBy(RowSource &source)
{
    QStringList kept;
    // In the files' order, a paged source reads each page it is asked about once.
    for (const QString &text : std::as_const(m_texts)) {
        const int row = source.find(text);
        if (row >= 0)
            kept << source.text(row);  // as the file spells it now
    }
    m_texts = std::move(kept);
}

}  // namespace ui
