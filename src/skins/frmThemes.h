#pragma once
// The theme manager ("Select a Theme"): lists the theme files, shows a theme's ten colours,
// creates and edits themes with a colour selector, saves, deletes, exports and imports themes
// through the clipboard, applies a theme or a button style to every open window.
//
// Editor states: Viewing (name box and swatches disabled, list enabled, Edit shown) and Editing
// (after New or Edit: name box and swatches enabled, list disabled, Cancel shown). The export,
// import and colour sub-windows are panels over the window, opened and closed on their own.

#include <QWidget>
#include <array>
#include <functional>

class PictureBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class skinButton;

class frmThemes : public QWidget {
    Q_OBJECT

public:
    explicit frmThemes(QWidget *parent = nullptr);

    // The button style of a style chooser text (in any letter case); 99 for any other text.
    static int styleOfText(const QString &text);

    QListWidget *lstThemes = nullptr;
    QLabel *lblTheme = nullptr;
    QLineEdit *txtTheme = nullptr;
    // The name of the theme loaded into the editor; empty for a new theme.
    QString txtThemeTag;
    std::array<QLabel *, 10> lblName{};
    std::array<PictureBox *, 10> picColour{};
    QComboBox *cboButton = nullptr;
    skinButton *cmdNew = nullptr;
    skinButton *cmdEdit = nullptr;
    skinButton *cmdSave = nullptr;
    skinButton *cmdCancel = nullptr;
    skinButton *cmdApply = nullptr;
    skinButton *cmdDelete = nullptr;
    skinButton *cmdExport = nullptr;
    skinButton *cmdImport = nullptr;
    skinButton *cmdChange = nullptr;

    QGroupBox *fraExport = nullptr;
    QPlainTextEdit *txtExport = nullptr;
    skinButton *cmdCopy = nullptr;
    skinButton *cmdClose = nullptr;

    QGroupBox *fraImport = nullptr;
    QLineEdit *txtImportName = nullptr;
    QPlainTextEdit *txtImport = nullptr;
    skinButton *cmdImport2 = nullptr;
    skinButton *cmdCloseI = nullptr;

    QGroupBox *fraColour = nullptr;
    PictureBox *picColourp = nullptr;
    PictureBox *picSelection = nullptr;
    std::array<PictureBox *, 10> picSelect{};
    skinButton *cmdSelect = nullptr;
    skinButton *cmdCloseC = nullptr;
    // The swatch the colour selector chooses for, as decimal text; empty while it is closed.
    QString cmdSelectTag;

public slots:
    void Form_Load();
    void lstThemes_Click();
    void cmdNew_Click();
    void cmdEdit_Click();
    void cmdSave_Click();
    void cmdCancel_Click();
    void cmdApply_Click();
    void cmdDelete_Click();
    void cmdChange_Click();
    void cmdExport_Click();
    void cmdCopy_Click();
    void txtExport_DblClick();
    void cmdClose_Click();
    void cmdImport_Click();
    void cmdImport2_Click();
    void cmdCloseI_Click();
    void picColour_Click(int index);
    void picSelect_Click(int index);
    void picColourp_MouseDown(int x, int y);
    void picColourp_MouseMove(int x, int y);
    void picColourp_MouseUp();
    void cmdSelect_Click();
    void cmdCloseC_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void buildSubWindows();
    void LoadThemeList();
    void PopList(const QString &name);
    void SaveImport(const QString &data, const QString &name);
    void ShowButtonStyle();
    // A theme is selected when an item of the list has its selected flag; the name is the current item's.
    bool themeSelected() const;
    QString currentTheme() const;
    void refreshList();
    void whiteSwatches(bool enabled);
    void pickFromPalette(int x, int y);
    // Calls visit for every visible loaded window, in load order; false when this window was
    // closed meanwhile.
    bool forEachVisibleWindow(const std::function<void(QWidget *)> &visit);
    void showCurrentTheme();

    bool bMouseDown = false;
};
