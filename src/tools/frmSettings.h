#pragma once
// The settings window ("Settings"): shows the settings globals as boxes, option buttons and the
// home-world box, and copies the choices back into the globals on Save (the store is written
// only when the main window closes). The main window's Java menu items and its high-detail box
// are read and set by name through the window registry. The window also shows the screen size
// and switches the display to a chosen or typed size at once (Cancel does not undo that).
//
// Loaded afresh each time it opens; Save, Cancel and the close box unload it.

#include <QVector>
#include <QWidget>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QRadioButton;
class skinButton;

class frmSettings : public QWidget {
    Q_OBJECT

public:
    explicit frmSettings(QWidget *parent = nullptr);

    QGroupBox *Frame1 = nullptr;
    QCheckBox *chePrompt = nullptr;
    QCheckBox *cheUpdate = nullptr;
    QCheckBox *cheGetNews = nullptr;

    QGroupBox *fraScreenshot = nullptr;
    QVector<QRadioButton *> optFileType; // .bmp, .jpg, .gif, .png
    QCheckBox *cheRSScreen = nullptr;

    QGroupBox *fraWorldSwitching = nullptr;
    QVector<QRadioButton *> optJava; // signed default, signed SUN, signed Microsoft, unsigned default
    QCheckBox *cheStealRS = nullptr;
    QCheckBox *cheLiveConnect = nullptr;
    QCheckBox *cheDetail = nullptr;
    QCheckBox *cheHomeWorld = nullptr;
    QLabel *lblHomeWorld = nullptr;
    QLineEdit *txtHomeWorld = nullptr;

    QLabel *lblResolution = nullptr;
    skinButton *cmdChange = nullptr;
    QMenu *mnuScreen = nullptr;
    QVector<QAction *> mnuResolution; // 800 x 600, 1024 x 768, 1280 x 1024, Other

    QGroupBox *fraResolution = nullptr;
    QLabel *lblNotice = nullptr;
    QLabel *lblWidth = nullptr;
    QLineEdit *txtWidth = nullptr;
    QLabel *lblHeight = nullptr;
    QLineEdit *txtHeight = nullptr;
    skinButton *cmdApply = nullptr;
    skinButton *cmdClose = nullptr;

    skinButton *cmdSave = nullptr;
    skinButton *cmdCancel = nullptr;

public slots:
    void Form_Load();
    void cmdSave_Click();
    void cmdCancel_Click();
    void cmdChange_Click();
    void mnuResolution_Click(int Index);
    void cmdApply_Click();
    void cmdClose_Click();
    void txtHomeWorld_Change();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    void buildResolutionControls();
    void LoadSettings();
    void SaveSettings();
    void CheckRes();
};
