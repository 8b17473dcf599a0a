#pragma once
// The splash window: a picture and a loading line, shown while the program starts. It decides
// whether the main window opens or, when the maker has a newer version, the update window.

#include <QLabel>
#include <QWidget>

class frmSplash : public QWidget {
    Q_OBJECT
public:
    explicit frmSplash(QWidget *parent = nullptr);

    QLabel *Image1 = nullptr;
    QLabel *lblLoading = nullptr;

public slots:
    void Form_Load();
    // Opens the main window, or the update window with the maker's newer version; the splash
    // window is unloaded in every case.
    void BeginLaunch();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_drawn = false; // the splash has been drawn on the screen once
    void openMainWindow();
    void openUpdateWindow(const QString &latest);
};
