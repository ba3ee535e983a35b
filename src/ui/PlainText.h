#pragma once
// A value read from a file (a Name, a subset, an identifier, a file name, an element's
// text) is shown as the text it is, wherever a label, a status-bar panel, a tooltip or a
// caption shows it. A colleague's file may hold "<img src=/dev/zero>" as a subset's name:
// a label left to guess would read it as a page and load that path. Every such place goes
// through one of these; markup of the program's own is written around values already
// escaped.

#include <QString>

class QLabel;
class QWidget;

namespace ui {

// A label whose text is never read as markup.
QLabel *plainLabel(QWidget *parent, const QString &text = {});

// A tooltip that shows value as it is: Qt reads a tooltip as markup when it looks like
// markup, so such a value goes as escaped text.
QString plainToolTip(const QString &value);

// A window title that shows value as it is: Qt takes "[*]" in a title for the place of
// the modified mark, and "[*][*]" for one "[*]". plainTitleRead() undoes it.
QString plainTitle(const QString &value);
QString plainTitleRead(const QString &title);

// The title of a frame or the caption of a button that shows value as it is: "&" would
// mark the next letter as a shortcut key.
QString plainShortcutText(const QString &value);

}  // namespace ui
