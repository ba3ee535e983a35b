#pragma once
// A list of rows from a row source, each with a check box, under one column header. Only
// the rows in view are drawn, so a source of a million rows costs what a screenful costs.
// A check is held by its row's text, never by its position (KeyChecks): rows that come or
// go before it never move it to another row. Binding a source leaves every row unchecked.

#include "KeyChecks.h"
#include "RowSource.h"

#include <QTreeView>
#include <memory>

namespace ui {

class CheckList : public QTreeView {
public:
    explicit CheckList(QWidget *parent = nullptr);
    ~CheckList() override;

    void bind(std::shared_ptr<RowSource> source);
    // Binds the source read again, keeping the checks of the rows whose texts it still has.
    void rebindKeepingChecks(std::shared_ptr<RowSource> source);
    void setHeaderText(const QString &text);
    QString headerText() const { return m_header; }

    int rowCount();
    QString text(int row);
    bool isChecked(int row);
    void setChecked(int row, bool checked);
    void setAllChecked(bool checked);
    // The texts checked, in the order of the rows. A row that another instance removed
    // since it was checked may be among them: what acts on them passes over it.
    QStringList checkedTexts() const { return m_checks.texts(); }

private:
    class Model;
    void followSource();

    KeyChecks m_checks;
    QString m_header;
    Model *m_model;
};

}  // namespace ui
