// TDlgIntro: the start dialog.  At program start it asks how to begin: a new
// calculation, opening an existing one, or opening one of the recently
// edited files.  The main window reads DlgChoice and Filename after OK.
#pragma once

#include <QDialog>
#include <QSize>
#include <QStringList>

class QButtonGroup;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;

namespace velmora {

class TDlgIntro : public QDialog {
    Q_OBJECT

public:
    enum TChoice : quint8 { dcNew = 0, dcOpen = 1, dcRecent = 2 };

    explicit TDlgIntro(QWidget* AOwner = nullptr);

    // The recent-file list (not owned; null changes nothing).  The third
    // choice and the list are enabled exactly when it has an entry.
    const QStringList* RecentFiles() const { return FRecentFiles; }
    void SetRecentFiles(const QStringList* list);

    // Size of the dialog at a screen resolution (320 x 247 at 96 dpi).
    static QSize ScaledSize(int dpi);

    QString Filename;      // the file clicked in the list; empty otherwise
    quint8 DlgChoice = dcNew;
    bool ShIntro = false;  // not used

    QLabel* LblGreetings = nullptr;
    QRadioButton* rbNew = nullptr;
    QRadioButton* rbOpen = nullptr;
    QRadioButton* cbRecent = nullptr;
    QListWidget* lbxRecent = nullptr;
    QPushButton* BtnOK = nullptr;
    QPushButton* BtnCancel = nullptr;

public slots:
    void rbNewClick();
    void rbOpenClick();
    void cbRecentClick();
    void lbxRecentClick(QListWidgetItem* item);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    const QStringList* FRecentFiles = nullptr;
};

}  // namespace velmora
