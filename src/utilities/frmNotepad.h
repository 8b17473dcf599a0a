#pragma once
// The notepad ("Notepad"): one free text for the user, kept in Notes.tvd in the program folder and
// read and written only through LoadFile and SaveFile. Closing the window in any way asks to save
// when the text differs from what it was when the window loaded.

#include <QMainWindow>
#include <QVector>

class QAction;
class QCloseEvent;
class QMenu;
class QPlainTextEdit;

class frmNotepad : public QMainWindow {
    Q_OBJECT

public:
    explicit frmNotepad(QWidget *parent = nullptr);

    // The box's text with CR LF line ends, as the note is stored.
    QString noteText() const;

    QPlainTextEdit *txtNotepad = nullptr;
    QMenu *mnuFileMenu = nullptr;
    // 0 "Save", 1 a separator, 2 "Close".
    QVector<QAction *> mnuFile;
    // The box's text right after the window loaded.
    QString OriginalText;

public slots:
    void Form_Load();
    void mnuFile_Click(int index);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void Form_QueryUnload();
    void LoadNotes();
    void SaveNotes();

    bool m_unloading = false;
};
