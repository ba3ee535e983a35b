/*
 * Shows values read from files as the text they are, one function for each place where Qt would
 * otherwise read markup, a title's modified mark or a shortcut ampersand; each function works on a
 * copy and returns it.
 */
#include "PlainText.h"

#include <QLabel>
#include <QTextDocument>

namespace ui {

namespace {
const QLatin1String ModifiedMark("[*]");
const QLatin1String TwoModifiedMarks("[*][*]");
}  // namespace

QLabel *plainLabel(QWidget *parent, const QString &text)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

QString plainToolTip(const QString &value)
{
    // Text that Qt would not take for markup already shows as it is, so it goes unchanged.
    if (!Qt::mightBeRichText(value))
        return value;
    return Qt::convertFromPlainText(value, Qt::WhiteSpaceNormal);
}

QString plainTitle(const QString &value)
{
    QString title = value;
    return title.replace(ModifiedMark, TwoModifiedMarks);
}

QString plainTitleRead(const QString &title)
{
    QString value = title;
    return value.replace(TwoModifiedMarks, ModifiedMark);
}

QString plainShortcutText(const QString &value)
{
    QString text = value;
    // A doubled ampersand shows one ampersand and marks no key: "A&B" becomes "A&&B".
    return text.replace(QLatin1Char('&'), QLatin1String("&&"));
}

}  // namespace ui
