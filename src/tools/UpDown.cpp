/*
 * Pairs a line edit with auto-repeating up and down arrow buttons that step the integer it shows.
 * The edit's text is the only stored value: value reads it clamped to lowest..highest, or gives
 * lowest when the text is not a number, and setValue writes the number clamped.
 */
#include "UpDown.h"

#include "ui/CommandBoundary.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

UpDown::UpDown(QLineEdit *buddy, int lowest, int highest, QWidget *parent)
    : QWidget(parent), up(new QToolButton(this)), down(new QToolButton(this)), m_buddy(buddy), m_lowest(lowest),
      m_highest(highest)
{
    up->setArrowType(Qt::UpArrow);
    down->setArrowType(Qt::DownArrow);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QToolButton *b : {up, down}) {
        b->setAutoRepeat(true);
        b->setFixedSize(16, 11);
        layout->addWidget(b);
    }
    connect(up, &QToolButton::clicked, this, ui::command(this, [this] { stepBy(1); }));
    connect(down, &QToolButton::clicked, this, ui::command(this, [this] { stepBy(-1); }));
}

int UpDown::value() const
{
    bool ok = false;
    const int v = m_buddy->text().trimmed().toInt(&ok);
    return ok ? std::clamp(v, m_lowest, m_highest) : m_lowest;
}

void UpDown::setValue(int value) { m_buddy->setText(QString::number(std::clamp(value, m_lowest, m_highest))); }

void UpDown::stepBy(int delta)
{
    const int before = value();
    setValue(before + delta);
    // At a bound the clamp writes the same number again, so onChange is not called; e.g. at
    // highest 5, a step up writes 5 and nothing is reported.
    if (value() != before && onChange)
        onChange();
}
