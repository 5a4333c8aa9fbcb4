// TDlgVerd "Gebläseauswahl": the blower catalogue with each blower's delivery
// under the plant's intake conditions; "Hinzufügen" hands the current blower
// to OnPostSelection and leaves the dialog open, so several can be added.
//
// TDlgEditVerd "Verdichter": speed and the two efficiencies of one selected
// blower.
#pragma once

#include "a131/calc/blower_selection.h"
#include "core/mem_table.h"

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;
class QTableWidget;

namespace velmora {

class TVarFrame3;

class TDlgVerd : public QDialog {
    Q_OBJECT

public:
    explicit TDlgVerd(QWidget* parent = nullptr);

    // Intake conditions (FormCreate: 20 degC, 1013 hPa, 50 %, 500 hPa, 0 m).
    double dvTa = 20;
    double dvPa = 1013;
    double dvrF = 50;
    double dvdP = 500;
    double dvHgeo = 0;

    // The data source: the blower catalogue (not owned).
    void SetTable(MemTable* table);
    MemTable* Table() const { return FTable; }

    // Recomputes Q of every catalogue row under the intake conditions and
    // shows the rows again; the current row stays current.
    void Refresh();

    // Called by "Hinzufügen" with the dialog as sender.
    std::function<void(QObject*)> OnPostSelection;
    // Where the dialog's messages go (a message box when unset).
    std::function<void(const QString&)> OnMessage;

    QTableWidget* SMDBGrid1 = nullptr;
    QPushButton* BtnAdd = nullptr;

public slots:
    void BtnAddClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void FormCreate();
    void FormShow();
    void FillGrid();

    MemTable* FTable = nullptr;
    bool FFilling = false;
};

class TDlgEditVerd : public QDialog {
    Q_OBJECT

public:
    explicit TDlgEditVerd(QWidget* owner = nullptr);

    // The hint of the speed: "Bereich: %5u - %5u 1/Min".
    static QString SpeedRange(qint64 nmin, qint64 nmax);
    // Fills the editor from a selected-blower row.
    void SetBlower(const QString& maker, const QString& type, qint64 nmin, qint64 nmax, qint64 n, double etaMot,
                   double etaFU);

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    TVarFrame3* VarDrz = nullptr;
    TVarFrame3* VarEtaMot = nullptr;
    TVarFrame3* VarEtaFU = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

    // Where the editor's messages go (a message box when unset).
    std::function<void(const QString&)> OnMessage;

public slots:
    // OK: the typed values are confirmed; a speed of 0 or less or an
    // efficiency outside (0, 1] is refused with a message.
    void accept() override;
};

}  // namespace velmora
