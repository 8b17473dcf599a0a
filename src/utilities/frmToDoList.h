#pragma once
// The to-do list ("To Do List"): ten short tasks, each with a done mark, kept in the settings store
// under "todolist"N and "todolistdone"N (N the row, 0 at the top). Only Save writes; Cancel and the
// close box leave the store as it was.

#include <QWidget>
#include <array>

class QCheckBox;
class QLineEdit;
class skinButton;

class frmToDoList : public QWidget {
    Q_OBJECT

public:
    static constexpr int RowCount = 10;
    static constexpr int TaskLength = 60;

    explicit frmToDoList(QWidget *parent = nullptr);

    std::array<QLineEdit *, RowCount> txtToDo{};
    std::array<QCheckBox *, RowCount> cheComplete{};
    skinButton *cmdSave = nullptr;
    skinButton *cmdCancel = nullptr;

public slots:
    void Form_Load();
    void cmdSave_Click();
    void cmdCancel_Click();

private:
    void LoadToDoList();
    void SaveToDoList();
};
