// TDlgPath: the directories dialog, created once at start-up and kept for the
// program's lifetime.  Each time it is shown it fills its two folder edits from
// CalcDataDir and TemplatesDir and clears Changes.  The main window's
// directories action shows it modally and, after OK, takes the folders from
// edDataPath->text() and edTemplPath->text().  Closing the window ends it with
// the result Cancel; there is no cancel button.
#pragma once

#include <QDialog>
#include <QLineEdit>

class QLabel;
class QPushButton;

namespace velmora {

// A text field with a browse button that opens a folder browser.  When the
// browser closes, AfterDialog reports the chosen folder (accepted false when
// the browser was cancelled); the receiver decides what the edit shows.
class TFolderEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit TFolderEdit(QWidget* parent = nullptr);

    QString DialogTitle() const { return FDialogTitle; }
    void SetDialogTitle(const QString& s) { FDialogTitle = s; }

    // Opens the folder browser at the current text (modal).
    void Browse();
    // Reports the end of the browser (what Browse does after the browser closed).
    void FinishBrowse(const QString& folder, bool accepted);

signals:
    void AfterDialog(const QString& folder, bool accepted);

private:
    QString FDialogTitle;
};

class TDlgPath : public QDialog {
    Q_OBJECT

public:
    explicit TDlgPath(QWidget* parent = nullptr);

    QLabel* lbDataPath = nullptr;
    TFolderEdit* edDataPath = nullptr;
    QLabel* lbTemplPath = nullptr;
    TFolderEdit* edTemplPath = nullptr;
    QPushButton* btnOK = nullptr;

    // True after any change of either edit's text since the dialog was shown.
    bool Changes = false;

public slots:
    void edDataPathChange();
    void edTemplPathChange();
    // A folder chosen in a browser goes into its edit; the folders take effect
    // when the main window stores both edits after OK.
    void edDataPathAfterDialog(const QString& folder, bool accepted);
    void edTemplPathAfterDialog(const QString& folder, bool accepted);

protected:
    void showEvent(QShowEvent* e) override;
    void FormShow();
};

}  // namespace velmora
