// The controls and input handlers of the oxygen and aeration pages of the
// design dialog: 22 oxygen demand, 23 oxygen transfer, 24 aeration system,
// 25 air flow and blowers, 26 acid capacity.  The dialog creates one
// TAerationPages with its pages; its CreatePage22..26, LoadPage22..26 and
// RefreshPage22..26 (a131/aeration_pages.cpp, a131/aeration_page24.cpp,
// a131/aeration_page25.cpp) work on these controls.
#pragma once

#include <QColor>
#include <QObject>

#include <functional>
#include <optional>

#include "core/calculation.h"
#include "shell/grid_delegate.h"

#include <array>

class QChart;
class QChartView;
class QComboBox;
class QLabel;
class QLineSeries;
class QTabWidget;
class QTableWidget;
class QValueAxis;
class QWidget;

namespace velmora {

class TA131Dlg;
class TEditFloat;
class THtmlLabel;
class TVarFrame2;
class TVarFrame3;

class TAerationPages : public QObject {
    Q_OBJECT

public:
    explicit TAerationPages(TA131Dlg* dlg);

    // Page 22
    QWidget* PanelOV = nullptr;
    QTableWidget* gridOV = nullptr;
    // Page 23
    QWidget* Panel119 = nullptr;  // the input panel
    TVarFrame2* VarhD = nullptr;
    TVarFrame2* VarhGeo = nullptr;
    TVarFrame2* VarSTDS = nullptr;
    QWidget* PanelOC = nullptr;
    QWidget* Panel67 = nullptr;   // header strip of PanelOC
    QTableWidget* gridOC = nullptr;
    TGridDelegate* gridOCDelegate = nullptr;
    THtmlLabel* MsgAeration23 = nullptr;  // notes and stops of the calculation
    // Page 24
    QWidget* Panel117 = nullptr;  // the input panel
    QComboBox* cbxBel = nullptr;
    TVarFrame3* VarAnzBel = nullptr;
    TVarFrame3* VarDPLmax = nullptr;
    QTabWidget* tabsAeration = nullptr;
    QChartView* chartSSOTR = nullptr;  // tab "Druck": pressure difference
    QChartView* chartDruck = nullptr;  // tab "Spezif. Eintrag": specific transfer
    QLineSeries* LineSeries1 = nullptr;
    QLineSeries* LineSeries2 = nullptr;
    QLineSeries* LineSeries3 = nullptr;
    QLineSeries* Series1 = nullptr;
    QLineSeries* Series2 = nullptr;
    QLineSeries* Series3 = nullptr;
    QLineSeries* ChartTool1 = nullptr;
    QLineSeries* ChartTool2 = nullptr;
    QWidget* MsgBoxAeration24 = nullptr;  // the panel of MsgAeration24, at the foot
    THtmlLabel* MsgAeration24 = nullptr;
    // Page 25
    QWidget* PanelVerd = nullptr;  // selected blowers with the dialog's blower buttons
    QWidget* BlowerButtonPlace = nullptr;
    QTableWidget* DBGrid2 = nullptr;
    TEditFloat* edTa = nullptr;
    TEditFloat* edHum = nullptr;
    QLabel* st_dPmax = nullptr;
    QLabel* stOCmin = nullptr;
    QLabel* stQLmin = nullptr;
    QLabel* stOCerf = nullptr;
    QLabel* stQLerf = nullptr;
    QLabel* stOCvorh = nullptr;
    QLabel* stQLvorh = nullptr;
    QLabel* stOCDiff = nullptr;
    QLabel* stQLDiff = nullptr;
    QLabel* st_PKges = nullptr;
    QChartView* Chart2 = nullptr;
    // Page 26
    QWidget* PanelKS = nullptr;
    QTableWidget* gridKS = nullptr;

    // The inputs of the pages are rows of the dialog's input tables
    // (a131/aeration_pages.cpp and the files of pages 24 and 25); the grid of
    // page 23 has its own handler.
    // A text that is no number is refused with a message and not stored.
    bool gridOCCellValidate(int ARow, int ACol, const QString& text);
    // The number a cell of gridOC holds (an input of an active aeration case,
    // rows 1 to 3, columns 1 to 4): a confirmation is compared with it.
    std::optional<double> gridOCHeld(int ARow, int ACol) const;

    // Background of a cell of gridOC: yellow outside the guide range, white
    // inside (active load cases, rows 1 to 3, columns 1 to 4); otherwise invalid.
    QColor gridOCGetCellColor(int ARow, int ACol) const;

private:
    TA131Dlg* Dlg;
};

}  // namespace velmora
