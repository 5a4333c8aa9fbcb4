// TAboutBox: the information dialog "Info": program icon, product name,
// version, purpose, and the result of the update check, which starts when
// the dialog is created and runs while it is open.  A newer version shows
// the button "Update", which opens the download page in the desktop's
// browser; nothing is downloaded or run.
#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace velmora {

class TUpdateCheck;
class TUserDialogs;

class TAboutBox : public QDialog {
    Q_OBJECT

public:
    // address: the update information file (empty: no check is set up).
    // timeoutMs: how long the check waits for the server.
    TAboutBox(QWidget* AOwner, TUserDialogs& dialogs, const QString& address, int timeoutMs = 10000,
              const QString& logFile = QString());

    // The texts of Label1 for each state of the check.
    static QString StateText(int state);

    QFrame* Panel1 = nullptr;
    QLabel* ProgramIcon = nullptr;
    QLabel* ProductName = nullptr;
    QLabel* Version = nullptr;
    QLabel* Comments = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* btnUpdate = nullptr;
    QPushButton* btnOK = nullptr;
    TUpdateCheck* WebUpdate1 = nullptr;

public slots:
    void btnUpdateClick();

private:
    void ShowCheckState();

    TUserDialogs& Dialogs;
};

}  // namespace velmora
