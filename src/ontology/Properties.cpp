/*
 * Formats and checks the texts of the properties dialog. Dates go to and from year-month-day text,
 * and PropertiesRefusal returns the message for the first field that breaks a rule, or empty text
 * when all pass. Lengths are counted in Unicode characters, not UTF-16 units.
 */
#include "Properties.h"

#include "files/FolderName.h"

namespace {

// Fixed year-month-day form, for example 2024-03-31.
const QString DateFormat = QStringLiteral("yyyy-MM-dd");

// Characters as the file counts them (a letter outside the BMP is one, not two).
qsizetype characters(const QString &s) { return s.toUcs4().size(); }

QString tooLong(int limit, const QString &what)
{
    return QStringLiteral("A maximum of %1 characters\r\nis allowed for the %2").arg(limit).arg(what);
}

}  // namespace

QString DateText(const QDate &date)
{
    // An invalid date gives empty text, which ParseDateText then refuses.
    return date.isValid() ? date.toString(DateFormat) : QString();
}

std::optional<QDate> ParseDateText(const QString &text)
{
    // Surrounding spaces are trimmed first; an impossible date such as 2024-02-30 fails just like
    // malformed text.
    const QDate d = QDate::fromString(text.trimmed(), DateFormat);
    if (!d.isValid())
        return std::nullopt;
    return d;
}

QString PropertiesRefusal(const PropertiesText &t)
{
    using namespace properties;
    // The checks run in this order and stop at the first failure, so an empty name is reported
    // before a bad date.
    if (t.Name.isEmpty())
        return QStringLiteral("You MUST specify a name.");
    if (characters(t.Name) > NameLength)
        return tooLong(NameLength, QStringLiteral("name"));
    if (!IsValidFolderName(t.Name))
        return QStringLiteral("The name becomes part of a folder name: it may not hold any of\r\n"
                              "/ \\ : * ? \" < > | nor consist of dots only.");
    if (!ParseDateText(t.Created))
        return QStringLiteral("Created must be a date written as year-month-day, for example 2024-03-31.");
    if (!ParseDateText(t.Modified))
        return QStringLiteral("Modified must be a date written as year-month-day, for example 2024-03-31.");
    // Pairs the four free texts with their limits and labels; they are checked only after both
    // dates pass.
    const struct {
        const QString &text;
        int limit;
        const char *what;
    } lengths[] = {
        {t.Owner, OwnerLength, "owner"},
        {t.Author, AuthorLength, "author(s)"},
        {t.Description, DescriptionLength, "description"},
        {t.Contact, ContactLength, "contact"},
    };
    for (const auto &l : lengths)
        if (characters(l.text) > l.limit)
            return tooLong(l.limit, QString::fromLatin1(l.what));
    return {};
}
